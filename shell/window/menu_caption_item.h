// A menu item that shows an action under another caption: executing the item executes the
// action, and the item follows the action's state.
#pragma once

class QAction;
class QObject;
class QString;

/// The item shows Caption, and the action's short cut as text only, so that the short cut stays
/// the action's own.
QAction* MenuCaptionItem(QAction* Source, const QString& Caption, QObject* Parent);
