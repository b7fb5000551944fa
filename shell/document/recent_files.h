// File › Open Recent: the last documents opened or saved, newest first, kept in the user's
// settings so that every window and every later start lists them.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

class TRecentFiles : public QObject {
    Q_OBJECT

public:
    static constexpr int Kept = 10;

    /// The menu, titled "Open &Recent", belongs to Parent; choosing a document that exists calls
    /// Open with its path.
    TRecentFiles(const std::function<void(const QString& Path)>& Open, QWidget* Parent);

    QMenu* Menu() const { return menu_; }
    /// The documents listed, newest first.
    QStringList Files() const;
    /// Puts Path at the top of the list.
    void Add(const QString& Path);
    /// What a chosen document that no longer exists says, once it is taken off the list.
    std::function<void(const QString& Message)> OnMissing;

private:
    void Choose(const QString& Path);
    void Store(const QStringList& Files);
    void Fill();

    std::function<void(const QString&)> open_;
    QMenu* menu_;
};
