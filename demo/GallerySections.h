#pragma once
// The gallery's content: three framed columns (widgets, text, lists and effects) and the driver
// that keeps its gauges, timers, damage numbers and effects moving.

namespace engine
{
class Object;
}

namespace mf
{

class GallerySections
{
public:
    // Builds everything under the UI root object; adds small widgets until the screen holds at least
    // minimumWidgets of them.
    static void Build(engine::Object& root_, int minimumWidgets_);

private:
    static void _Header(engine::Object& parent_);
    static engine::Object* _Column(engine::Object& parent_, const char* name_, float x_, const char* title_);
    static void _Widgets(engine::Object& column_);
    static void _Texts(engine::Object& column_);
    static void _Lists(engine::Object& column_);
    static void _Effects(engine::Object& column_);
    static void _Fill(engine::Object& parent_, int minimumWidgets_);
};

} // namespace mf
