#pragma once
// Layouts of an object's children: a grid of equal cells, and a table whose columns and rows take
// the size of their largest cell. Both lay out active children in sibling order (or by name) when
// they start and whenever Reposition is called or asked for.

#include "engine/core/Component.h"
#include "toolkit/Geometry.h"

#include <cstdint>
#include <vector>

namespace toolkit
{

enum class Arrangement : uint8_t
{
    HORIZONTAL, // rows: left to right, then the next row down
    VERTICAL,   // columns: top to bottom, then the next column right
};

enum class ChildSorting : uint8_t
{
    NONE,
    BY_NAME,
};

class Layout : public engine::Component
{
public:
    void Start() override { Reposition(); }
    void LateUpdate() override;

    // Lays out in the next late update.
    void RequestReposition() { _repositionRequested = true; }
    virtual void Reposition() = 0;

    bool hideInactive() const { return _hideInactive; }
    void SetHideInactive(bool on_) { _hideInactive = on_; }
    ChildSorting sorting() const { return _sorting; }
    void SetSorting(ChildSorting sorting_) { _sorting = sorting_; }
    // Where the laid-out block sits on the object: the top-left corner by default.
    Pivot pivot() const { return _pivot; }
    void SetPivot(Pivot pivot_) { _pivot = pivot_; }

protected:
    std::vector<engine::Object*> _Children() const;

private:
    bool _repositionRequested = false;
    bool _hideInactive = true;
    ChildSorting _sorting = ChildSorting::NONE;
    Pivot _pivot = Pivot::TOP_LEFT;
};

class Grid : public Layout
{
public:
    Arrangement arrangement() const { return _arrangement; }
    void SetArrangement(Arrangement arrangement_) { _arrangement = arrangement_; }
    Vector2 cellSize() const { return _cell; }
    void SetCellSize(Vector2 size_) { _cell = size_; }
    // Cells per row (or column); 0: one line.
    int maxPerLine() const { return _maxPerLine; }
    void SetMaxPerLine(int count_) { _maxPerLine = count_ < 0 ? 0 : count_; }

    // Each child's centre goes to the centre of its cell.
    void Reposition() override;

private:
    Arrangement _arrangement = Arrangement::HORIZONTAL;
    Vector2 _cell{100, 100};
    int _maxPerLine = 0;
};

class Table : public Layout
{
public:
    // Cells per row; 0: one row.
    int columns() const { return _columns; }
    void SetColumns(int columns_) { _columns = columns_ < 0 ? 0 : columns_; }
    Vector2 padding() const { return _padding; }
    void SetPadding(Vector2 padding_) { _padding = padding_; }

    // Each child's bounds (its widgets and theirs) go to the top-left of its cell.
    void Reposition() override;

private:
    int _columns = 0;
    Vector2 _padding;
};

// The bounds of every widget on an object and below it, in the object's own space; false if none.
bool WidgetBounds(const engine::Object& object_, Rect& out_);

} // namespace toolkit
