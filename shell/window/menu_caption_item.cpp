/*
 * Builds a second action that mirrors its source: state is copied over once at creation and again
 * on each change signal, while a trigger travels back to the source.
 */
#include "menu_caption_item.h"

#include <QAction>
#include <QKeySequence>

namespace {
void FollowSource(QAction* item, const QAction* source, const QString& caption) {
    const QString shortcut = source->shortcut().toString(QKeySequence::NativeText);
    // A menu shows text after a tab in its short cut column, without registering the key.
    item->setText(shortcut.isEmpty() ? caption : caption + '\t' + shortcut);
    item->setIcon(source->icon());
    item->setToolTip(source->toolTip());
    item->setStatusTip(source->statusTip());
    item->setEnabled(source->isEnabled());
    item->setVisible(source->isVisible());
    item->setChecked(source->isChecked());
}
} // namespace

QAction* MenuCaptionItem(QAction* Source, const QString& Caption, QObject* Parent) {
    auto* item = new QAction(Parent);
    item->setObjectName(Source->objectName() + "Item");
    item->setCheckable(Source->isCheckable());
    FollowSource(item, Source, Caption);
    // The item as context ends this connection with it, so no deleted item is updated.
    QObject::connect(Source, &QAction::changed, item,
                     [item, Source, Caption] { FollowSource(item, Source, Caption); });
    QObject::connect(item, &QAction::triggered, Source, [item, Source] {
        Source->trigger();
        // An action of an exclusive group stays checked and then sends no change.
        item->setChecked(Source->isChecked());
    });
    return item;
}
