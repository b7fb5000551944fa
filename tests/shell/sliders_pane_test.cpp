// The sliders pane in the window, on the offscreen platform: its rows follow the document, and
// the ranges set are kept for each document by its name.
#include "document_session.h"
#include "qt_printers.h"
#include "slider_row.h"
#include "sliders_pane.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class SlidersPaneTest : public WindowTest {
protected:
    // Settles before reading, so a test can change the document and ask for the rows straight
    // away.
    const std::vector<TSliderRow*>& Rows() {
        Settle();
        return form->SlidersPane1->Rows();
    }
    QString Shown() {
        QStringList rows;
        for (const TSliderRow* row : Rows())
            rows << row->NameLabel->text() + "=" + row->ValueLabel->text() + " " +
                        row->MinimumEdit->text() + ".." + row->MaximumEdit->text();
        return rows.join(", ");
    }
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    void Open(const QString& Path) {
        ASSERT_TRUE(form->Document().Load(Path));
        Settle();
    }
};

TEST_F(SlidersPaneTest, RowsFollowTheDocument) {
    Start();
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    EXPECT_EQ(Shown(), "");
    // The assignment inside the loop adds no row and leaves the 0.3 shown for a as it is.
    Insert("a := 0.3; b := -2; While(a < 1, a := a + 0.1)");
    EXPECT_EQ(Shown(), "a=0.3 0..0.6, b=-2 -4..4");
    Insert("; c := 0");
    EXPECT_EQ(Shown(), "a=0.3 0..0.6, b=-2 -4..4, c=0 0..10");
}

TEST_F(SlidersPaneTest, RangesAreKeptForEachDocumentAndAcrossSaveAs) {
    Start();
    const QString first = WriteFile("first.tlw", "k := 1"),
                  second = WriteFile("second.tlw", "k := 1");
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    Open(first);
    ASSERT_EQ(Rows().size(), 1u);
    Rows().front()->MaximumEdit->setText("7");
    // setText does not emit editingFinished, so the test emits it to commit the typed maximum.
    emit Rows().front()->MaximumEdit->editingFinished();
    EXPECT_EQ(Shown(), "k=1 0..7");
    Open(second);
    EXPECT_EQ(Shown(), "k=1 0..2");
    Open(first);
    EXPECT_EQ(Shown(), "k=1 0..7");
    // Answers the question for a file name in code, so SaveAs needs no dialog.
    form->Document().Dialogs.ChooseFileToSave = [this](QWidget*, const QString&) {
        return dir.filePath("third.tlw");
    };
    ASSERT_TRUE(form->Document().SaveAs());
    // The blank changes the text under its new name but not k.
    Insert(" ");
    EXPECT_EQ(Shown(), "k=1 0..7") << "a new name alone keeps the ranges";
}

TEST_F(SlidersPaneTest, ARangeThatIsNoRangeIsRefused) {
    Start();
    form->PageControl1->setCurrentWidget(form->TabSheet4);
    Insert("k := 1");
    // This pointer is used for all four texts, so a refused edit must leave the row in place.
    TSliderRow* row = Rows().front();
    for (const char* maximum : {"0", "-1", "x", ""}) {
        row->MaximumEdit->setText(maximum);
        emit row->MaximumEdit->editingFinished();
        // The range of 1 starts as 0..2. A maximum of 0 equals the minimum, -1 lies below it, and
        // the other two are not numbers, so the edit returns to 2.
        EXPECT_EQ(row->MaximumEdit->text(), "2") << maximum;
    }
}

} // namespace
