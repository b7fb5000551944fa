// The about window: its labels, the home-page link and the close panel.
#include "bevel_button.h"
#include "unit2.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

class AboutWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs the application object before the first widget is built.
        TestApplication();
        about = std::make_unique<TForm2>();
        about->show();
        // A failed ASSERT in SetUp makes the framework skip the test body, so no test runs on a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
    }
    std::unique_ptr<TForm2> about;
};

TEST_F(AboutWindow, ShowsTheMakerTheProductAndTheHomePage) {
    EXPECT_EQ(about->windowTitle(), "About Tallywick 2.1");
    EXPECT_EQ(about->size(), QSize(311, 227));
    struct Case {
        QLabel* Label;
        const char* Caption;
        QPoint Place;
    };
    const Case cases[] = {{about->Label3, "Velbrook", {16, 32}},
                          {about->Label4, "Tallywick 2.1", {40, 56}},
                          {about->Label5, "Homepage: ", {16, 136}},
                          {about->Label1, TForm2::HomePage, {96, 136}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.Label->text(), c.Caption);
        EXPECT_EQ(c.Label->pos(), c.Place) << c.Caption;
        // A caption too wide for the window would be cut off at its right edge.
        EXPECT_LE(c.Label->geometry().right(), about->width()) << c.Caption;
    }
    EXPECT_EQ(about->Panel2->Caption(), "&Close");
    EXPECT_EQ(about->Panel2->geometry(), QRect(96, 192, 129, 25));
}

TEST_F(AboutWindow, LinkUnderlinesUnderThePointerAndOpensTheHomePage) {
    QLabel* link = about->Label1;
    // sendEvent delivers at once, so the checks can follow without running the event loop or
    // moving the real pointer.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);

    const QColor before = link->palette().color(QPalette::WindowText);
    // The recorder has to exist before the click, since it collects the https address that the
    // click opens.
    UrlRecorder web(QStringLiteral("https"));
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(web.Urls.size(), 1);
    EXPECT_EQ(web.Urls[0], QUrl(QString::fromLatin1(TForm2::HomePage)));
    // Comparing with the earlier colour shows that the click made the link purple, not the initial
    // palette.
    EXPECT_NE(link->palette().color(QPalette::WindowText), before);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(128, 0, 128));
}

// Press and release are sent separately because the window must stay open until the release, and
// then close with Accepted.
TEST_F(AboutWindow, ClosePanelSinksWhilePressedAndClosesOnRelease) {
    TBevelButton* close = about->Panel2;
    QTest::mousePress(close, Qt::LeftButton);
    EXPECT_EQ(close->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(about->isVisible());
    QTest::mouseRelease(close, Qt::LeftButton);
    EXPECT_EQ(close->frameShadow(), QFrame::Raised);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(about->result(), QDialog::Accepted);
}

TEST_F(WindowTest, AboutCommandShowsTheAboutWindowModally) {
    Start();
    bool modal = false;
    // trigger() returns only after the modal window closes, so the timer is queued first and fires
    // inside that window's event loop. It notes the state and then closes the window through its
    // panel; without that click the test would hang.
    QTimer::singleShot(0, form.get(), [&] {
        modal = form->Form2 && form->Form2->isVisible() && form->Form2->isModal();
        if (form->Form2) form->Form2->Panel2->OnClick();
    });
    form->HelpAbout1->trigger();
    EXPECT_TRUE(modal);
    // Closing only hides the window; the form still holds it.
    EXPECT_FALSE(form->Form2->isVisible());
}

} // namespace
