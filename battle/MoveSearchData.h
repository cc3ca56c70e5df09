#pragma once
// One move candidate of a search: where the walk ends and the tiles it passes. Pooled.

#include "app/IPoolObject.h"

#include <vector>

namespace mf
{

class TileView;

class MoveSearchData final : public IPoolObject
{
public:
    void OnWarmUp() override {}
    void OnEnterPool() override {}
    void OnRemove() override {}
    void OnClear() override
    {
        destTile = nullptr;
        routeTileList.clear();
    }

    TileView* destTile = nullptr;
    // In walking order, ending with destTile.
    std::vector<TileView*> routeTileList;
};

} // namespace mf
