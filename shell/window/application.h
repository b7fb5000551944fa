// The application object: hands every exception that escapes an event handler to the window
// instead of letting it end the program.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

class TApplication : public QApplication {
public:
    TApplication(int& Argc, char** Argv);

    /// The application-wide exception handler; while it is not set, exceptions go on.
    std::function<void(const std::exception&)> OnException;

    bool notify(QObject* Receiver, QEvent* Event) override;

    /// The running application when it is a TApplication.
    static TApplication* Instance();
};
