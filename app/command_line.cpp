#include "command_line.h"

#include <charconv>
#include <cmath>

const char* const CommandLineUsage =
    "usage: tallywick [--time-limit SECONDS] [FILE]\n"
    "       tallywick --batch FILE [--stdlib PATH | --no-stdlib] [--graph OUT.bmp|OUT.png]\n"
    "                 [--size WxH] [--json] [--time-limit SECONDS]\n";

namespace {
constexpr int MaxPaneSide = 16384;

bool ParseSide(std::string_view text, int& side) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc{} && end == text.data() + text.size() && side >= 1 &&
           side <= MaxPaneSide;
}

bool ParseSize(const std::string& text, TCommandLine& line) {
    size_t x = text.find('x');
    return x != std::string::npos && ParseSide(std::string_view(text).substr(0, x), line.Width) &&
           ParseSide(std::string_view(text).substr(x + 1), line.Height);
}

bool ParseSeconds(const std::string& text, double& seconds) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(seconds) &&
           seconds > 0 && seconds <= 1e6;
}

bool HasPictureExtension(const std::string& path) {
    auto ends = [&](const char* ext) {
        std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : "";
        for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
        return tail == ext;
    };
    return ends(".bmp") || ends(".png");
}

// Applies one option; returns the error text, or nothing.
std::string ApplyOption(TCommandLine& line, const std::string& option, const std::string* value) {
    if (option == "--json") {
        line.Json = true;
    } else if (option == "--no-stdlib") {
        line.NoStdLib = true;
    } else if (option != "--time-limit" && option != "--stdlib" && option != "--graph" &&
               option != "--size") {
        return "unknown option " + option;
    } else if (!value) {
        return "option " + option + " needs a value";
    } else if (option == "--time-limit") {
        if (!ParseSeconds(*value, line.TimeLimitSeconds))
            return "--time-limit takes a number of seconds above 0, not '" + *value + "'";
    } else if (option == "--stdlib") {
        line.StdLibPath = *value;
    } else if (option == "--graph") {
        if (!HasPictureExtension(*value))
            return "--graph writes a .bmp or .png file, not '" + *value + "'";
        line.GraphPath = *value;
    } else if (!ParseSize(*value, line)) {
        return "--size takes WIDTHxHEIGHT, each from 1 to 16384 pixels, not '" + *value + "'";
    }
    return "";
}

bool TakesValue(const std::string& option) {
    return option == "--time-limit" || option == "--stdlib" || option == "--graph" ||
           option == "--size" || option == "--batch";
}
} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments) {
    TCommandLine line;
    bool haveFile = false;
    for (size_t i = 0; i < Arguments.size() && line.Error.empty(); ++i) {
        const std::string& arg = Arguments[i];
        const std::string* value = i + 1 < Arguments.size() ? &Arguments[i + 1] : nullptr;
        if (arg.size() > 1 && arg.starts_with("-")) {
            if (TakesValue(arg) && value) ++i;
            if (arg == "--batch") {
                if (!value) {
                    line.Error = "--batch needs a FILE";
                    return line;
                }
                line.Batch = true;
                line.File = *value;
                haveFile = true;
                continue;
            }
            line.Error = ApplyOption(line, arg, value);
        } else if (!haveFile) {
            line.File = arg;
            haveFile = true;
        } else {
            line.Error = "more than one document given: " + arg;
        }
    }
    bool batchOnly = line.Json || line.NoStdLib || !line.StdLibPath.empty() ||
                     !line.GraphPath.empty() || line.Width != 640 || line.Height != 480;
    if (line.Error.empty() && batchOnly && !line.Batch)
        line.Error = "--stdlib, --no-stdlib, --graph, --size and --json go with --batch";
    if (line.Error.empty() && line.NoStdLib && !line.StdLibPath.empty())
        line.Error = "--stdlib and --no-stdlib exclude each other";
    return line;
}
