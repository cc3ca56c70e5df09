#pragma once

#include "formats/NrbfSchema.h"

namespace formats
{

// The library name written for every local record class. Records only ever read back on the device
// that wrote them, so this only has to stay the same from one version of the game to the next.
inline constexpr const char* LOCAL_RECORD_LIBRARY =
    "Mergefront, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Class names of the records kept in local preferences (a nested class is written "Outer+Inner").
inline constexpr const char* CARD_GROUP_RECORD = "IOPCardGroup+Data";
inline constexpr const char* MONEY_RECORD = "IOPMoney+Data";
inline constexpr const char* MISSION_RECORD = "IOPMission+Data";
inline constexpr const char* QUEST_RECORD = "IOPQuest+Data";
inline constexpr const char* MAIL_RECORD = "IOPMail+Data";
inline constexpr const char* SHOP_RECORD = "IOPShop+Data";
inline constexpr const char* ADS_RECORD = "IOPAds+Data";
inline constexpr const char* RANK_RECORD = "IOPRank+Data";

// The eight local record classes with their members in declaration order; the only classes the
// game writes to or accepts from local preferences.
const NrbfSchema& LocalRecordSchema();

} // namespace formats
