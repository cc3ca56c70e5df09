/*
 * Builds the catalogue from the shop table, runs purchases against it and tracks which once-only
 * purchases still have to be saved. BuyItemProcess hands over to _BuyItem a frame later, which
 * checks the item and passes it to the currency or the cash path. A sale on either path sets the
 * purchased flag, mails the reward, queues the record and answers the handler. The reward member
 * carries what was given from RewardItemProgress to GetBuyResultMessage, and _unsavedOnceIDs and
 * _writingOnceIDs follow a once-only item from the sale to a confirmed write.
 */
#include "shop/ShopManager.h"

#include "app/ApplicationManager.h"
#include "app/Debug.h"
#include "app/LogManager.h"
#include "engine/Engine.h"
#include "engine/routine/Waits.h"
#include "shop/RandomBoxRoll.h"
#include "tables/RewardTables.h"
#include "tables/StringTable.h"
#include "tables/TableManager.h"
#include "user/IOProcessManager.h"
#include "user/UserManager.h"

#include <algorithm>
#include <boost/json/object.hpp>
#include <fmt/format.h>

namespace mf
{

ShopManager& ShopManager::instance()
{
    static ShopManager manager;
    return manager;
}

void ShopManager::Initialize()
{
    // Initializing again runs the whole teardown, which frees the ShopData objects handed out
    // before and drops delegateBuyItemLog and the unsaved once-only IDs. The log therefore has to
    // be connected after this call, not before it.
    if (_isInitialize)
        UnInitialize();
    currentBuyShopData = nullptr;
    reward.Clear();
    _categotyDataDic.clear();
    _totalShopDataDic.Clear();

    if (const ShopTable* table = TableManager::instance().shopTable())
    {
        for (const auto& [id, row] : table->GetInfoEnumerator())
        {
            // The lookup inserts an empty slot for a category met for the first time, and the
            // block below fills it. Only categories with at least one row get a tab;
            // GetCategoryData returns null for the others.
            std::unique_ptr<ShopCategoryData>& category = _categotyDataDic[row->categoryType()];
            if (!category)
            {
                category = std::make_unique<ShopCategoryData>();
                category->Initialize(row->categoryType());
            }
            auto data = std::make_unique<ShopData>();
            data->Initialize();
            data->SetShopInfo(row);
            // The plain pointer is taken before the move empties data. If TryAdd refuses the ID,
            // the item must stay out of the category, which would otherwise keep a pointer to an
            // item nobody owns.
            ShopData* item = data.get();
            if (_totalShopDataDic.TryAdd(id, std::move(data)))
                category->Add(item);
        }
    }
    else
    {
        LogManager::LogError("ShopManager::Initialize shopTable is null.");
    }
    RecordOwners::SetShopOwner(this);
    _isInitialize = true;
}

void ShopManager::UnInitialize()
{
    // This stops only purchases waiting on the manager's own host. One started on the application
    // root runs on, and _BuyItemRoutine has to notice that its item has left the catalogue.
    _routineHost.StopAllRoutines();
    // Another owner may have registered since; only this manager's own registration is taken back.
    if (RecordOwners::shop() == this)
        RecordOwners::SetShopOwner(nullptr);
    // The tabs go first, because their UnInitialize calls into the items that clearing
    // _totalShopDataDic destroys.
    for (auto& [type, category] : _categotyDataDic)
        category->UnInitialize();
    _categotyDataDic.clear();
    _totalShopDataDic.Clear();
    currentBuyShopData = nullptr;
    reward.Clear();
    delegateBuyItemLog = nullptr;
    _unsavedOnceIDs.clear();
    _writingOnceIDs.clear();
    ClearData();
    _isInitialize = false;
}

ShopCategoryData* ShopManager::GetCategoryData(ShopCategoryType type_) const
{
    const auto found = _categotyDataDic.find(type_);
    return found != _categotyDataDic.end() ? found->second.get() : nullptr;
}

ShopData* ShopManager::GetShopData(int shopID_) const
{
    const std::unique_ptr<ShopData>* found = _totalShopDataDic.Find(shopID_);
    return found != nullptr ? found->get() : nullptr;
}

// Only gems and gold map to an item type; a cash price gives NONE, so the result is usable as a
// currency only for those two.
ItemType ShopManager::GetPriceTypeToItemType(PriceType priceType_)
{
    switch (priceType_)
    {
    case PriceType::GEM:
        return ItemType::GEM;
    case PriceType::GOLD:
        return ItemType::GOLD;
    case PriceType::CASH:
    case PriceType::NONE:
        break;
    }
    return ItemType::NONE;
}

void ShopManager::BuyItemProcess(ShopData* shopData_, ResultHandler resultHandler_)
{
    // Stays set after the purchase has been answered, whatever the result. GetShopRecords reads
    // it, so the last once-only item tried is part of the record even if it was refused.
    currentBuyShopData = shopData_;
    // The ID is read now, while the item is known to exist; a frame later the pointer may no
    // longer be safe to read, and the ID is what the routine looks up. A missing item or row gives
    // -1.
    const int shopID = shopData_ != nullptr && shopData_->info != nullptr ? shopData_->info->id() : -1;
    if (!engine::Engine::Exists())
    {
        // Without a frame loop the purchase could never run: answer now rather than never.
        LogManager::LogError("ShopManager::BuyItemProcess no frame loop runs the purchase. shopID : {0}",
                             shopID);
        if (resultHandler_)
            resultHandler_(shopData_, BuyResultType::FAIL);
        return;
    }
    engine::RoutineHost* host = ApplicationManager::Exists()
                                    ? static_cast<engine::RoutineHost*>(ApplicationManager::instance())
                                    : &_routineHost;
    host->StartRoutine(_BuyItemRoutine(this, shopData_, shopID, std::move(resultHandler_)));
}

// The handler is taken by value so that it lives in the coroutine's frame; a reference to
// BuyItemProcess's parameter would dangle after the first suspension.
engine::Routine ShopManager::_BuyItemRoutine(ShopManager* self_, ShopData* shopData_, int shopID_,
                                             ResultHandler resultHandler_)
{
    // The wait keeps the handler from running inside BuyItemProcess. After it, shopData_ may point
    // to a freed item, so it is only compared, not read, until the catalogue returns the same
    // pointer for the ID.
    co_await engine::NextFrame{};
    // The catalogue may have been rebuilt meanwhile: only an item still in it can be bought.
    if (shopData_ != nullptr && self_->GetShopData(shopID_) != shopData_)
        shopData_ = nullptr;
    self_->_BuyItem(shopData_, resultHandler_);
}

void ShopManager::_BuyItem(ShopData* shopData_, const ResultHandler& resultHandler_)
{
    auto answer = [&resultHandler_](ShopData* data_, BuyResultType result_)
    {
        if (resultHandler_)
            resultHandler_(data_, result_);
    };
    if (shopData_ == nullptr || shopData_->info == nullptr)
        return answer(shopData_, BuyResultType::FAIL);
    const ShopTableInfo& row = *shopData_->info;
    // Both conditions are needed: OnPurchase sets the flag on unlimited items too, and those must
    // stay buyable.
    if (row.buyCountType() == ShopBuyCountType::ONCE && shopData_->purchase)
        return answer(shopData_, BuyResultType::FAIL_ALREADY_PURCHASED);
    // _BuyWithCurrency uses the local user without testing it again, so this check must come
    // before the switch.
    if (UserManager::instance().localUser() == nullptr)
    {
        LogManager::LogError("ShopManager::BuyItemProcess the local user does not exist. shopID : {0}",
                             row.id());
        return answer(shopData_, BuyResultType::FAIL);
    }

    switch (row.priceType())
    {
    case PriceType::GEM:
    case PriceType::GOLD:
        return _BuyWithCurrency(shopData_, resultHandler_);
    case PriceType::CASH:
        return _BuyWithCash(shopData_, resultHandler_);
    case PriceType::NONE:
        break;
    }
    LogManager::LogError("ShopManager::BuyItemProcess priceType is invalid. shopID : {0}, priceType : {1}",
                         row.id(), row.priceType());
    answer(shopData_, BuyResultType::FAIL);
}

// Expects what _BuyItem has checked: an item with a row, a local user and a price in gems or gold.
// Nothing is changed until the price and the balance have passed, so a refused purchase leaves
// money, flag and records as they were. A price of 0 passes the sign check and goes on like any
// other.
void ShopManager::_BuyWithCurrency(ShopData* shopData_, const ResultHandler& resultHandler_)
{
    const ShopTableInfo& row = *shopData_->info;
    UserMoney& money = UserManager::instance().localUser()->money();
    const ItemType currency = GetPriceTypeToItemType(row.priceType());
    // A negative price would pay the player for buying: the row is broken, nothing is sold.
    if (row.priceValue() < 0)
    {
        LogManager::LogError(
            "ShopManager::BuyItemProcess priceValue is invalid. shopID : {0}, priceValue : {1}", row.id(),
            row.priceValue());
        if (resultHandler_)
            resultHandler_(shopData_, BuyResultType::FAIL);
        return;
    }
    if (!money.IsSufficiency(currency, row.priceValue()))
    {
        if (resultHandler_)
            resultHandler_(shopData_, BuyResultType::FAIL_NOT_ENOUGH_AMOUNT);
        _Log(shopData_, BuyResultType::FAIL_NOT_ENOUGH_AMOUNT);
        return;
    }

    // The flag is set before the record is queued, because GetShopRecords copies it: a record
    // collected earlier would say the item is not purchased.
    shopData_->OnPurchase();
    IOProcessManager& pipeline = IOProcessManager::instance();
    // The charge and the purchase record are both issued while the pipeline is inactive; keep both
    // between the two SetActive calls. A price of 300 reaches AddData as -300.
    pipeline.SetActive(false);
    money.AddData(currency, -row.priceValue());
    _WritePurchase(shopData_);
    pipeline.SetActive(true);
    RewardItemProgress(shopData_);
    if (resultHandler_)
        resultHandler_(shopData_, BuyResultType::SUCCESS);
    _Log(shopData_, BuyResultType::SUCCESS);
    // Cleared only after the handler, which may list the contents through GetBuyResultMessage. The
    // next purchase relies on it as well: a box that rolls nothing leaves reward untouched, and
    // old contents would appear in its message.
    reward.Clear();
}

void ShopManager::_BuyWithCash(ShopData* shopData_, const ResultHandler& resultHandler_)
{
    // There is no store: the shipped game never gives a cash item away, and a development build
    // grants it as a test purchase (its price reads so).
    if constexpr (!Debug::isDebugBuild)
    {
        if (resultHandler_)
            resultHandler_(shopData_, BuyResultType::FAIL_UNAVAILABLE);
        _Log(shopData_, BuyResultType::FAIL_UNAVAILABLE);
        return;
    }
    // From here on the item is granted without any money being taken. Clearing first keeps
    // leftovers of an earlier reward out of the success message if the box rolls nothing.
    reward.Clear();
    shopData_->OnPurchase();
    RewardItemProgress(shopData_);
    if (resultHandler_)
        resultHandler_(shopData_, BuyResultType::SUCCESS);
    _WritePurchase(shopData_);
    _Log(shopData_, BuyResultType::SUCCESS);
    reward.Clear();
}

// Fills reward from the item's random box or, without a box, from its fixed reward IDs, then mails
// it. An item with a box does not fall back to the fixed IDs: with weights 30 and 50, a roll of 29
// picks the first entry, 30 to 79 the second, and from 80 on nothing is mailed.
void ShopManager::RewardItemProgress(ShopData* shopData_)
{
    if (shopData_ == nullptr || shopData_->info == nullptr)
        return;
    const ShopTableInfo& row = *shopData_->info;
    const RandomBoxTable* boxes = TableManager::instance().randomBoxTable();
    const RandomBoxTableInfo* box = boxes != nullptr ? boxes->GetInfo(row.randomBoxID()) : nullptr;
    bool filled = false;
    if (box != nullptr)
    {
        const int rewardID = RandomBoxRoll::Roll(*box);
        if (rewardID != RandomBoxRoll::NOTHING)
        {
            reward.Clear();
            reward.ResetData(rewardID);
            filled = true;
        }
    }
    else if (row.GetRewardIDsLength() > 0)
    {
        // The positive length also vouches for the array being present, which the dereference
        // below needs.
        reward.Clear();
        reward.ResetData(*row.rewardIDs());
        filled = true;
    }
    // filled tells a reward set by this call from contents an earlier one left behind; without it
    // a box that rolled nothing could mail the old reward again.
    if (!filled || reward.rewardDataList().empty())
        return;
    UserLocal* user = UserManager::instance().localUser();
    if (user == nullptr)
    {
        LogManager::LogError("ShopManager::RewardItemProgress the local user does not exist. shopID : {0}",
                             row.id());
        return;
    }
    user->mail().Add(&reward);
}

// Receives successes, refusals for lack of money and unavailable cash items. The other failures
// are answered without passing through here.
void ShopManager::_Log(const ShopData* shopData_, BuyResultType result_) const
{
    if (shopData_ == nullptr || shopData_->info == nullptr)
        return;
    // A connected delegate replaces the fallback below entirely.
    if (delegateBuyItemLog)
        return delegateBuyItemLog(shopData_->info->id(), result_);
    // The log is the backend's: without a sign-in there is nowhere to send it.
    const UserLocal* user = UserManager::instance().localUser();
    if (user != nullptr && user->isLogin())
        LogManager::LogError(
            "ShopManager::BuyItemProcess no purchase log is connected. shopID : {0}, result : {1}",
            shopData_->info->id(), result_);
}

void ShopManager::ResetFromServer(const std::vector<IOPShopData>& list_)
{
    // Only the items named in the list change; the rest keep their flag, and an ID the catalogue
    // does not know is ignored.
    for (const IOPShopData& data : list_)
        ResetFromServer(&data);
}

void ShopManager::ResetFromServer(const IOPShopData* data_)
{
    if (data_ == nullptr)
        return;
    if (ShopData* item = GetShopData(data_->id))
        item->ResetFromServer(*data_);
}

void ShopManager::_WritePurchase(const ShopData* shopData_)
{
    // A once-only ID is listed at most once. Buying an unlimited item adds nothing to the list but
    // still requests a write, which carries whatever is unsaved.
    const int id = shopData_->info->id();
    if (shopData_->info->buyCountType() == ShopBuyCountType::ONCE &&
        std::find(_unsavedOnceIDs.begin(), _unsavedOnceIDs.end(), id) == _unsavedOnceIDs.end())
        _unsavedOnceIDs.push_back(id);
    IOProcessManager::instance().WriteData(IOProcessType::SHOP,
                                           SaveCallback::Bind(this, &ShopManager::_OnPurchaseWritten));
}

// Strikes off only the IDs collected for the write. With 7 collected and 7 and 9 unsaved, success
// leaves 9 for the next record; a failure keeps both lists, so 7 is sent again.
void ShopManager::_OnPurchaseWritten(bool success_)
{
    if (!success_)
        return;
    for (int id : _writingOnceIDs)
        _unsavedOnceIDs.erase(std::remove(_unsavedOnceIDs.begin(), _unsavedOnceIDs.end(), id),
                              _unsavedOnceIDs.end());
    _writingOnceIDs.clear();
}

std::vector<IOPShopData> ShopManager::GetShopRecords() const
{
    // Though const, each call, also through GetParam, replaces the list that the next successful
    // write strikes off.
    _writingOnceIDs = _unsavedOnceIDs;
    // The current item is added even when it is not waiting to be saved, with its flag as it
    // stands, false included.
    const ShopData* item = currentBuyShopData;
    if (item != nullptr && item->info != nullptr && item->info->buyCountType() == ShopBuyCountType::ONCE &&
        std::find(_writingOnceIDs.begin(), _writingOnceIDs.end(), item->info->id()) == _writingOnceIDs.end())
        _writingOnceIDs.push_back(item->info->id());
    std::vector<IOPShopData> records;
    for (int id : _writingOnceIDs)
    {
        if (const ShopData* data = GetShopData(id))
            records.push_back({id, data->purchase});
    }
    return records;
}

std::vector<int> ShopManager::GetShopIDs() const
{
    std::vector<int> ids;
    ids.reserve(_totalShopDataDic.Count());
    for (const auto& [id, item] : _totalShopDataDic)
        ids.push_back(id);
    return ids;
}

// Builds one entry per record: once-only item 12, once bought, becomes "package_12" holding
// packageID 12 and packagePurchase true. With no once-only item to report the object is empty.
boost::json::object ShopManager::GetParam() const
{
    boost::json::object param;
    for (const IOPShopData& data : GetShopRecords())
    {
        boost::json::object column;
        column["packageID"] = data.id;
        column["packagePurchase"] = data.purchase;
        param[fmt::format("{0}_{1}", "package", data.id)] = std::move(column);
    }
    return param;
}

std::string ShopManager::GetBuyResultMessage(BuyResultType result_) const
{
    using ID = StringTable::ID;
    switch (result_)
    {
    case BuyResultType::SUCCESS:
    {
        std::string text = StringTable::Get(ID::POPUP_MESSAGE_BUY_RESULT_SUCCESS);
        // A box that rolled nothing leaves this empty, and the player reads the plain success text
        // without the hint to check the mail.
        if (!reward.rewardDataList().empty())
        {
            text.append(" ").append(StringTable::Get(ID::POPUP_MESSAGE_CHECK_MAIL));
            for (const GameReward::Data& data : reward.rewardDataList())
                text.append("\n").append(data.GetItemDescription());
        }
        return text;
    }
    case BuyResultType::FAIL:
        return StringTable::Get(ID::POPUP_MESSAGE_FAIL);
    case BuyResultType::FAIL_NOT_ENOUGH_AMOUNT:
        return StringTable::Get(ID::POPUP_MESSAGE_BUY_RESULT_FAIL_NOT_ENOUGH_AMOUNT);
    case BuyResultType::FAIL_ALREADY_PURCHASED:
        return StringTable::Get(ID::POPUP_MESSAGE_BUY_RESULT_FAIL_ALREADY_PURCHASED);
    case BuyResultType::FAIL_UNAVAILABLE:
        return StringTable::Get(ID::POPUP_MESSAGE_BUY_RESULT_FAIL_UNAVAILABLE);
    case BuyResultType::NONE:
        break;
    }
    return "";
}

} // namespace mf
