// What a step that may fail gives back: its value, or why it failed in words for the user. The
// one way that reading and writing files says so, to the window and to the batch mode.
#pragma once

#include <QString>

#include <type_traits>
#include <utility>
#include <variant>

/// Why something could not be done, in words for the user.
struct TFailure {
    QString Reason;
    /// Whether Reason is a sentence that names the file itself, shown alone.
    bool NamesTheFile = false;

    /// What the user is told: Doing (what could not be done, naming the file), then the reason.
    QString Message(const QString& Doing) const {
        return NamesTheFile ? Reason : Doing + QStringLiteral(": ") + Reason;
    }
};

template <class T = std::monostate> class [[nodiscard]] TMayFail {
public:
    /// Success, for a step that gives no value.
    TMayFail() requires std::is_same_v<T, std::monostate>
    = default;
    TMayFail(T Value) : outcome_(std::move(Value)) {}
    TMayFail(TFailure Failure) : outcome_(std::move(Failure)) {}

    explicit operator bool() const { return outcome_.index() == 0; }
    T& operator*() { return std::get<0>(outcome_); }
    const T& operator*() const { return std::get<0>(outcome_); }
    /// Why it failed; only for a failure.
    const QString& Reason() const { return Failure().Reason; }
    const TFailure& Failure() const { return std::get<1>(outcome_); }

private:
    std::variant<T, TFailure> outcome_;
};
