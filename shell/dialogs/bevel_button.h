// A raised panel that acts as a button: it sinks while a mouse button is held on it and acts
// when the button is released. Its caption may carry a mnemonic ("&Close").
#pragma once

#include <QFrame>

#include <functional>

class TBevelButton : public QFrame {
public:
    TBevelButton(const QString& Caption, QWidget* Parent = nullptr);

    const QString& Caption() const { return caption_; }
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void Click();
    QString caption_;
};
