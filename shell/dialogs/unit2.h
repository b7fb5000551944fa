// The about window: the maker, the product, and a link to the home page.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class TBevelButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    static const char* const HomePage;

    explicit TForm2(QWidget* Parent = nullptr);

    QFrame* Panel1;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label1;
    TBevelButton* Panel2;

    void Label1MouseEnter();
    void Label1MouseLeave();
    /// Opens the home page and marks the link as visited.
    void Label1Click();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QLabel* NewLabel(const QString& Caption, int X, int Y);
};
