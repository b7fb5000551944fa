// A recovery file: the editor's text of a document with unsaved changes, kept under the user's
// state folder until the changes are saved or discarded. Its first line is a JSON object that
// names the document ("untitled" for one that was never saved) and says when the text was kept;
// the rest is the text itself, lines broken by "\n", every byte as the document would hold it.
#pragma once

#include "may_fail.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct TRecovery {
    /// The document's full path; empty for a document that was never saved.
    QString DocumentPath;
    /// The name the window was titled with.
    QString Name;
    QDateTime Kept;
    /// The editor's lines, joined with "\n".
    QString Lines;
};

/// Writes Recovery to File at once or not at all.
TMayFail<> WriteRecoveryFile(const QString& File, const TRecovery& Recovery);
/// The recovery that File holds; nothing when it is not one.
std::optional<TRecovery> ReadRecoveryFile(const QString& File);
