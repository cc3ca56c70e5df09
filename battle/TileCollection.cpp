/*
 * Stores a card's pattern grid and projects it onto the board around a unit. Initialize turns the
 * flat array into cells, each with its mirrored position, and remembers the start cell as the
 * anchor. ResetAdjustTileInfo then lays the cells out around a target, and GetAdjustTileInfoType
 * reads that layout, so a placement must come before each lookup that depends on it.
 */
#include "battle/TileCollection.h"

#include "app/LogManager.h"
#include "tables/ConstTable.h"
#include "tables/TableManager.h"

#include <algorithm>

namespace mf
{

bool TileCollection::Initialize(std::span<const int> tileArray_, int xSize_, int ySize_)
{
    // Clearing before the size check means a rejected array leaves the grid empty and isValid()
    // false.
    UnInitialize();
    if (xSize_ <= 0 || ySize_ <= 0 || tileArray_.size() != static_cast<std::size_t>(xSize_) * ySize_)
    {
        LogManager::LogError("TileCollection::Initialize tileArray is invalid. length : {0}",
                             tileArray_.size());
        return false;
    }
    _xSize = xSize_;
    _ySize = ySize_;
    _unitToTileMaxLength = std::max(xSize_, ySize_);
    _tileInfoList.reserve(tileArray_.size());
    for (std::size_t i = 0; i < tileArray_.size(); ++i)
    {
        InfoData cell;
        cell.x = static_cast<int>(i) % xSize_;
        // The array starts with the top row, while y grows upward. In a 5 by 3 grid, index 1
        // becomes x 1, y 2, with its mirror at x 3, y 0.
        cell.y = ySize_ - 1 - static_cast<int>(i) / xSize_;
        cell.symmetryX = xSize_ - 1 - cell.x;
        cell.symmetryY = ySize_ - 1 - cell.y;
        cell.infoType = static_cast<TileInfoType>(tileArray_[i]);
        // If several cells are START_ZONE, the last one is the anchor; with none, the anchor stays
        // at 0, 0.
        if (cell.infoType == TileInfoType::START_ZONE)
        {
            _unitPosX = cell.x;
            _unitPosY = cell.y;
            _unitSymmetryX = cell.symmetryX;
            _unitSymmetryY = cell.symmetryY;
        }
        else if (cell.infoType == TileInfoType::REACTION_ZONE)
        {
            ++_moveReactionZoneCount;
        }
        _tileInfoList.push_back(cell);
    }
    return true;
}

void TileCollection::UnInitialize()
{
    _tileInfoList.clear();
    _adjustTileInfoDic.clear();
    _unitPosX = _unitPosY = _unitSymmetryX = _unitSymmetryY = 0;
    _xSize = _ySize = _unitToTileMaxLength = _moveReactionZoneCount = 0;
}

void TileCollection::ResetAdjustTileInfo(int targetX_, int targetY_, int direction_)
{
    const ConstTable* constTable = TableManager::instance().constTable();
    _boardX = constTable != nullptr ? std::max(0, constTable->tileX()) : 0;
    _boardY = constTable != nullptr ? std::max(0, constTable->tileY()) : 0;
    // Refilling the whole map with NONE removes the previous placement, so only the latest one can
    // be read.
    _adjustTileInfoDic.assign(static_cast<std::size_t>(_boardX) * _boardY, TileInfoType::NONE);
    for (const InfoData& cell : _tileInfoList)
    {
        int x = 0;
        int y = 0;
        if (direction_ == 1)
        {
            x = targetX_ + (cell.x - _unitPosX);
            y = targetY_ + (cell.y - _unitPosY);
        }
        else
        {
            // Mirrored coordinates negate the offset from the anchor on both axes. With the anchor
            // at x 1, a cell at x 3 and a target at x 4, facing right gives 6 and facing left
            // gives 2.
            x = targetX_ + (cell.symmetryX - _unitSymmetryX);
            y = targetY_ + (cell.symmetryY - _unitSymmetryY);
        }
        // Cells that fall off the board are dropped, so a unit near an edge keeps just part of its
        // pattern.
        if (x < 0 || x >= _boardX || y < 0 || y >= _boardY)
            continue;
        _adjustTileInfoDic[static_cast<std::size_t>(y) * _boardX + x] = cell.infoType;
    }
}

TileInfoType TileCollection::GetAdjustTileInfoType(int x_, int y_) const
{
    // UnInitialize clears the map but keeps the board size, so the range checks alone would not
    // stop a read from an empty map.
    if (x_ < 0 || x_ >= _boardX || y_ < 0 || y_ >= _boardY || _adjustTileInfoDic.empty())
        return TileInfoType::NONE;
    return _adjustTileInfoDic[static_cast<std::size_t>(y_) * _boardX + x_];
}

} // namespace mf
