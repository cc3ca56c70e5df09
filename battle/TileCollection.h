#pragma once
// A pattern grid of a card (where it may move, what it may hit), drawn for a unit facing right, and its
// placement on the board around a unit. The placed map is scratch state rebuilt by every search.

#include "battle/BattleTypes.h"

#include <span>
#include <vector>

namespace mf
{

class TileCollection
{
public:
    struct InfoData
    {
        int x = 0;
        int y = 0;
        int symmetryX = 0;
        int symmetryY = 0;
        TileInfoType infoType = TileInfoType::NONE;
    };

    // False (with an error) when the array is not xSize_ × ySize_ cells.
    bool Initialize(std::span<const int> tileArray_, int xSize_, int ySize_);
    void UnInitialize();

    // Places the grid for a unit at (targetX_, targetY_) facing direction_ (+1 right, otherwise left).
    void ResetAdjustTileInfo(int targetX_, int targetY_, int direction_);
    TileInfoType GetAdjustTileInfoType(int x_, int y_) const;

    bool isValid() const { return !_tileInfoList.empty(); }
    const std::vector<InfoData>& tileInfoList() const { return _tileInfoList; }
    int unitToTileMaxLength() const { return _unitToTileMaxLength; }
    int moveReactionZoneCount() const { return _moveReactionZoneCount; }
    int xSize() const { return _xSize; }
    int ySize() const { return _ySize; }

private:
    std::vector<InfoData> _tileInfoList;
    // The placed map, over the whole board: NONE where nothing is placed.
    std::vector<TileInfoType> _adjustTileInfoDic;
    int _boardX = 0;
    int _boardY = 0;
    int _unitPosX = 0;
    int _unitPosY = 0;
    int _unitSymmetryX = 0;
    int _unitSymmetryY = 0;
    int _xSize = 0;
    int _ySize = 0;
    int _unitToTileMaxLength = 0;
    int _moveReactionZoneCount = 0;
};

} // namespace mf
