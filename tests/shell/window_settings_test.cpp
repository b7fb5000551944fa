// What the real window remembers from one clean end to the next start: its place and layout,
// font and modes, where the pop-out graph stood, and the recent documents.
#include "graph_pane.h"
#include "recent_files.h"
#include "user_folders.h"
#include "window_fixture.h"
#include "window_place.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// Object names identify the actions whatever their captions are; "-" keeps the separators in the
// comparison, so their places count too.
QStringList Names(const QList<QAction*>& Actions) {
    QStringList names;
    for (const QAction* action : Actions)
        names << (action->isSeparator() ? "-" : action->objectName());
    return names;
}

// The texts are taken raw, with the "&" that marks the access key.
QStringList Captions(const QMenu* Menu) {
    QStringList captions;
    for (const QAction* action : Menu->actions())
        captions << (action->isSeparator() ? "-" : action->text());
    return captions;
}

TEST_F(WindowTest, TheWindowComesBackAsItWasLeftAtTheLastCleanEnd) {
    Start();
    form->move(30, 40);
    form->resize(620, 430);
    // The new size has to reach the layout before the splitter divides it.
    Settle();
    form->Splitter1->setSizes({200, 410});
    form->ViewToolBar1->trigger();
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(17);
    form->Memo1->setFont(font);
    form->GraphRotate1->trigger();
    form->CheckBox1->click();
    form->ActionToolBar1->removeAction(form->EditCut1);
    // The first trigger moves the graph into a window of its own, the second puts it back. It is
    // docked at the end, so the place of the pop-out must be remembered even when it is not open.
    form->GraphMax1->trigger();
    QWidget* popOut = form->TabSheet3->window();
    ASSERT_NE(popOut, form.get());
    popOut->move(300, 200);
    popOut->resize(350, 260);
    form->GraphMax1->trigger();
    form->ViewSliders1->trigger();
    // The splitter fits requested sizes to the room it has, so the real ones are read back for the
    // comparison instead of 200 and 410.
    const QList<int> splitter = form->Splitter1->sizes();
    const QStringList bar = Names(form->ActionToolBar1->actions());
    form->FileExit1->trigger();
    // The first window is gone before the second starts. SetUp does not run in between, so the
    // settings it wrote are still there.
    form.reset();

    Start();
    EXPECT_EQ(WindowPlace(*form), QRect(30, 40, 620, 430));
    EXPECT_EQ(form->Splitter1->sizes(), splitter);
    EXPECT_FALSE(form->ViewToolBar1->isChecked());
    EXPECT_TRUE(form->ActionToolBar1->isHidden());
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet4);
    EXPECT_TRUE(form->ViewSliders1->isChecked());
    EXPECT_EQ(form->Memo1->font().family(), "Liberation Mono");
    EXPECT_EQ(form->Memo1->font().pixelSize(), 17);
    EXPECT_TRUE(form->GraphRotate1->isChecked());
    EXPECT_EQ(form->Graph().Drag.GraphMode, gmRotate);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    // Immediate calculating is off, so the result line must keep what it showed before the
    // insertion instead of turning to 4.
    const QString shown = form->Edit1->text();
    Insert("2+2");
    EXPECT_EQ(form->Edit1->text(), shown) << "calculated without Immediate calculating";
    EXPECT_EQ(Names(form->ActionToolBar1->actions()), bar);
    // Two full tool bars would be equal as well; this shows that the removal was really part of
    // what was compared.
    EXPECT_FALSE(bar.contains("EditCut1"));
    form->GraphMax1->trigger();
    EXPECT_EQ(WindowPlace(*form->TabSheet3->window()), QRect(300, 200, 350, 260));
    form->GraphMax1->trigger();
}

// Place is the stored rectangle, Available the usable part of the screen and Fitted the expected
// outcome.
struct PlaceCase {
    const char* Name;
    QRect Place;
    QRect Available;
    QRect Fitted;
};

// A place keeps its size if it can and is moved just far enough: 300 by 200 at (700, 500) on 800
// by 600 goes to 800-300=500 and 600-200=400. Only a size beyond the screen is cut. The last case
// has a screen that does not begin at (0, 0).
TEST(WindowPlace, APlaceIsMovedAndShrunkOntoTheScreen) {
    const PlaceCase cases[] = {
        {"fits", {10, 20, 300, 200}, {0, 0, 800, 600}, {10, 20, 300, 200}},
        {"past the right and bottom", {700, 500, 300, 200}, {0, 0, 800, 600}, {500, 400, 300, 200}},
        {"above and left", {-40, -30, 300, 200}, {0, 0, 800, 600}, {0, 0, 300, 200}},
        {"larger than the screen", {-50, -50, 1000, 900}, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {"a screen beside another", {0, 0, 400, 300}, {1280, 24, 1024, 744}, {1280, 24, 400, 300}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(FitOnScreen(c.Place, c.Available), c.Fitted) << c.Name;
}

// A place stored on a larger screen, or on one that is gone, puts the window on this one.
TEST_F(WindowTest, AWindowStoredOffTheScreenStartsOnIt) {
    // Written before Start, because the window reads its place while it starts; SetUp has already
    // emptied the settings.
    UserSettings()->setValue("window/place", QRect(5000, 4000, 3000, 2000));
    UserSettings()->setValue("graph/window", QRect(-900, -900, 200, 150));
    Start();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(QRect(form->pos(), form->size()))) << available.width();
    form->GraphMax1->trigger();
    EXPECT_EQ(WindowPlace(*form->TabSheet3->window()).topLeft(), available.topLeft());
    form->GraphMax1->trigger();
}

// The last ten documents opened or saved, newest first, in every window; a document that is gone
// is taken off the list when it is chosen, with a message.
TEST_F(WindowTest, OpenRecentListsTheLastTenDocuments) {
    Start();
    QStringList opened;
    for (int i = 1; i <= 12; ++i) {
        // Prepending keeps the list in menu order: opened[0] is doc12 and opened[9] is doc3, while
        // doc1 and doc2 drop out.
        opened.prepend(WriteFile(QString("doc%1.tlw").arg(i), "1\r\n"));
        ASSERT_TRUE(form->Document().Load(opened.constFirst()));
    }
    const QMenu* menu = form->FileRecent1->menu();
    QStringList captions;
    for (int i = 0; i < 10; ++i)
        captions << QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(opened[i]));
    EXPECT_EQ(Captions(menu), captions + QStringList({"-", "Clear list"}));
    EXPECT_EQ(form->RecentFiles().Files(), opened.mid(0, 10));

    // The home folder is shortened to "~" in the caption, and the "&" of the name is doubled,
    // since a single one would mark an access key.
    const QString home = QDir::home().filePath("a&b.tlw");
    QFile(home).open(QIODevice::WriteOnly);
    form->Document().Dialogs.ChooseFileToSave = [&](QWidget*, const QString&) { return home; };
    form->FileSaveAs1->trigger();
    EXPECT_EQ(menu->actions()[0]->text(), "&1 ~/a&&b.tlw");

    QFile::remove(opened[3]);
    // The saved file now stands first and shifts the others by one, so opened[3] is at index 4
    // and, below, opened[0] at index 1.
    menu->actions()[4]->trigger();
    EXPECT_EQ(shownFileErrors, QStringList{"\"" + opened[3] +
                                           "\" no longer exists; it was taken off the recent "
                                           "files."});
    // The failed choice leaves the current document open.
    EXPECT_EQ(form->FileName(), home);
    EXPECT_FALSE(form->RecentFiles().Files().contains(opened[3]));
    menu->actions()[1]->trigger();
    EXPECT_EQ(form->FileName(), opened[0]);

    // Start replaces form, so the first window is moved aside to stay alive while the second one
    // opens with the same list.
    std::unique_ptr<TForm1> first = std::move(form);
    Start();
    EXPECT_EQ(form->RecentFiles().Files(), first->RecentFiles().Files());
    // "Clear list" is the last entry; with nothing left to choose, the submenu is disabled.
    form->FileRecent1->menu()->actions().constLast()->trigger();
    EXPECT_EQ(form->RecentFiles().Files(), QStringList());
    EXPECT_FALSE(form->FileRecent1->isEnabled());
}

} // namespace
