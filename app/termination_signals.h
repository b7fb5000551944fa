// SIGTERM and SIGHUP, which a logout or a shutdown sends, brought into the event loop: the
// handler only writes the signal's number into a pipe, and its reading end tells the loop.
#pragma once

#include <QObject>

#include <vector>

class QSocketNotifier;

class TTerminationSignals : public QObject {
    Q_OBJECT

public:
    /// Takes over Signals until destroyed, when they end the process again as they would have.
    TTerminationSignals(std::vector<int> Signals, QObject* Parent = nullptr);
    ~TTerminationSignals() override;

signals:
    void Received(int Signal);

private:
    void Read();

    std::vector<int> signals_;
    QSocketNotifier* notifier_;
};
