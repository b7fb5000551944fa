// The real main window, started in a folder of its own that holds the standard library a test
// asks for, shown on the offscreen platform.
#pragma once

#include "document_session.h"
#include "graph_pane.h"
#include "main_window.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TApplication;

/// The one application of the test run, created on first use, with settings and state folders
/// of this test process alone.
TApplication& TestApplication();

/// Answers the next modal dialog as a user would, once the event loop shows it: Answer gets the
/// dialog and must close it.
void AnswerNextModal(std::function<void(QWidget* Dialog)> Answer);

/// Takes the URLs that the window asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    /// Records the URLs of Scheme until destroyed.
    explicit UrlRecorder(const QString& Scheme);
    ~UrlRecorder() override;

    QList<QUrl> Urls;

public slots:
    void Open(const QUrl& Url) { Urls.append(Url); }

private:
    QString scheme_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A window whose folder holds StdLib as StdLib.tlw (no file for nullopt).
    TForm1& Start(std::optional<std::string> StdLib = "", double TimeLimitSeconds = 5);
    /// Writes a file into the window's folder; returns its path.
    QString WriteFile(const QString& Name, const QByteArray& Bytes);

    /// Waits for the runs that the window asked for, and lets it show them.
    void Settle();
    /// Puts Text into the editor at the caret as one change, as a paste does, and settles.
    void Insert(const QString& Text);
    /// What the window shows once it has settled.
    QString Result();
    QString Output();
    std::vector<std::pair<QString, QString>> Variables();
    /// The title as the window shows it, with the mark of unsaved changes resolved.
    QString ShownTitle() const;

    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
    /// The file errors that the window showed in its message box, in order.
    QStringList shownFileErrors;
};
