/*
 * Saves and loads the local user's mail box. Signed in, a write saves a filled box as the Mail row
 * and deletes that row once the box is empty, while a read chains up to three requests: load the
 * row, collect administrator mail, save the box again. Otherwise each entry is a preference of its
 * own, found again through the ids of the reward table. The row id held by the mail links these
 * steps, as it decides between update, insert and delete. Each answer checks the alive token
 * before it touches the process.
 */
#include "user/IOPMail.h"

#include "app/LogManager.h"
#include "tables/RewardTables.h"
#include "tables/TableManager.h"
#include "user/GameDataBackend.h"
#include "user/LocalRecordStore.h"
#include "user/ServerRow.h"
#include "user/UserManager.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace mf
{

namespace
{

using Key = LocalPrefsManager::Key;

} // namespace

void IOPMail::_WriteData()
{
    UserLocal* user = UserManager::instance().localUser();
    if (user == nullptr)
    {
        LogManager::LogError("IOPMail::_WriteData the local user does not exist.");
        return CompleteWriteData(false);
    }
    UserMail* mail = &user->mail();
    if (IsLogin())
    {
        if (!mail->IsEmpty())
            return _SaveRow(DataTableType::Mail, mail);
        // IsEmpty can hold while entries received to 0 are still in the box; Clear drops them.
        // This happens before the backend is asked, so they are gone even if the delete fails.
        mail->Clear();
        if (!_RequireBackend("_WriteData"))
            return CompleteWriteData(false);
        if (!mail->HasData())
            return CompleteWriteData(true); // no row known: nothing to delete, nothing left to send
        std::weak_ptr<bool> alive = _AliveToken();
        GameDataBackend::Get()->DeleteRow(DataTableType::Mail, mail->inDate(),
                                          [this, alive, mail](bool success_)
                                          {
                                              if (alive.expired())
                                                  return;
                                              // The row id is forgotten only after a successful
                                              // delete, so the next save inserts a new row. After
                                              // a failure the id stays, and the next write of an
                                              // empty box tries the delete again.
                                              if (success_)
                                                  mail->ClearData();
                                              CompleteWriteData(success_);
                                          });
        return;
    }
    bool durable = true;
    // Saving comes before && durable so that one failed entry does not keep the later ones from
    // being stored. The Clear further down needs all of them on disk, because a forgotten entry
    // could not be written again.
    for (const auto& [id, data] : mail->dataDic())
        durable = LocalRecordStore::Save(LocalPrefsManager::ItemKey(Key::IOP_MAIL, id),
                                         Data{data.id, data.count}) &&
                  durable;
    // Only once every entry is stored as received may the box forget them.
    if (durable && mail->IsEmpty())
        mail->Clear();
    CompleteWriteData(durable);
}

void IOPMail::_ReadData()
{
    UserLocal* user = UserManager::instance().localUser();
    if (user == nullptr)
    {
        LogManager::LogError("IOPMail::_ReadData the local user does not exist.");
        return CompleteLoadData(false);
    }
    if (IsLogin())
        return _ReadFromServer(&user->mail());
    _loadMailList.clear();
    // Preferences cannot be found without knowing their ids, so each id of the reward table is
    // tried. Without that table no mail is loaded, yet the read still succeeds.
    if (const RewardTable* rewards = TableManager::instance().rewardTable())
    {
        for (const auto& [id, row] : rewards->GetInfoEnumerator())
        {
            if (std::optional<Data> data =
                    LocalRecordStore::Load<Data>(LocalPrefsManager::ItemKey(Key::IOP_MAIL, id)))
                _loadMailList.emplace_back(data->id, data->count);
        }
    }
    if (!_loadMailList.empty())
        user->mail().ResetFromServer(_loadMailList);
    _loadMailList.clear();
    CompleteLoadData(true);
}

// Loads the mail row, collects the administrator mail and saves the box when some arrived; the read
// then completes with success whatever the single steps answered.
void IOPMail::_ReadFromServer(UserMail* mail_)
{
    if (!_RequireBackend("_ReadData"))
        return CompleteLoadData(false);
    std::weak_ptr<bool> alive = _AliveToken();
    GameDataBackend::Get()->LoadRows(
        DataTableType::Mail,
        [this, alive, mail_](bool success_, boost::json::array rows_)
        {
            if (alive.expired())
                return;
            // A failed request, an answer without rows and a first row that is not an object all
            // end as null. The box then stays as it is, and the chain goes on to the administrator
            // mail.
            const boost::json::object* row = success_ && !rows_.empty() ? rows_.front().if_object() : nullptr;
            if (row != nullptr)
            {
                // The id has to be set before the save at the end of the chain, which uses it to
                // update this row; with an empty id that save inserts one.
                mail_->inDate(ServerRow::InDate(*row));
                std::vector<UserMail::Data> list;
                if (const boost::json::object* entries = ServerRow::Map(*row, "mail"))
                {
                    for (const auto& entry : *entries)
                    {
                        // Entries that are not maps are skipped, and the mail id is read from the
                        // "id" column inside the map, not from the entry's key.
                        if (const boost::json::object* values = ServerRow::Map(*entries, entry.key()))
                            list.emplace_back(ServerRow::Int(*values, "id"),
                                              ServerRow::Int(*values, "count"));
                    }
                }
                // Unlike the card, quest and shop lists, an empty list is passed on too, so a row
                // without mail also resets the box.
                mail_->ResetFromServer(list);
            }
            // The backend may have been replaced or set to null since the request, so it is
            // fetched again before each further step.
            IGameDataBackend* backend = GameDataBackend::Get();
            if (backend == nullptr)
                return CompleteLoadData(true);
            backend->CollectAdministratorMail(
                [this, alive, mail_](bool /*success_*/, bool anyArrived_)
                {
                    if (alive.expired())
                        return;
                    IGameDataBackend* current = GameDataBackend::Get();
                    // The box is saved again only if mail arrived; otherwise the chain ends here
                    // without a third request.
                    if (!anyArrived_ || current == nullptr)
                        return CompleteLoadData(true);
                    current->SaveRow(DataTableType::Mail, mail_->inDate(), mail_->GetParam(),
                                     [this, alive, mail_](bool saved_, std::string inDate_)
                                     {
                                         if (alive.expired())
                                             return;
                                         // Keeps the id of a newly inserted row, so that the next
                                         // write updates it instead of adding a second one.
                                         if (saved_ && !inDate_.empty())
                                             mail_->inDate(std::move(inDate_));
                                         CompleteLoadData(true);
                                     });
                });
        });
}

} // namespace mf
