#include "image_list.h"

#include <QString>

#include <map>

// The icons live in a resource of this static library, which nobody else references: without
// an explicit initialisation the linker would drop it.
static void InitResources() {
    Q_INIT_RESOURCE(tallywick);
}

namespace {
QIcon IconFromResource(const char* Name) {
    static const bool initialised = (InitResources(), true);
    (void)initialised;
    return QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(Name)));
}

const std::map<int, const char*>& ImageFiles() {
    // clang-format off
    static const std::map<int, const char*> files = {
        {0, "cut"},          {1, "copy"},
        {2, "paste"},        {3, "undo"},
        {5, "delete"},       {6, "new"},
        {7, "open"},         {8, "save"},
        {14, "print"},       {43, "exit"},
        {49, "output"},      {50, "variables"},
        {54, "find"},        {55, "find_next"},
        {56, "replace"},     {57, "rotate"},
        {58, "scale"},       {59, "move"},
        {60, "maximize"},    {61, "restore"},
        {ImageStop, "stop"}, {ImageGraph, "graph"},
        {ImageSliders, "sliders"},
    };
    // clang-format on
    return files;
}
} // namespace

QIcon ImageListIcon(int Index) {
    auto file = ImageFiles().find(Index);
    return file == ImageFiles().end() ? QIcon() : IconFromResource(file->second);
}

QIcon CalculateGlyph() {
    return IconFromResource("calculate");
}
