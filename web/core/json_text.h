#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// JSON written a value at a time, for the page to parse: objects and arrays opened
// and closed in order, commas put in by the writer. Numbers as the shortest decimal
// that reads back to the same double (the same text on every processor), a number
// that is not finite as null; strings with quotes, backslashes and control
// characters escaped (the rest of the bytes as they are: the page decodes UTF-8).
class JsonText {
public:
    JsonText& open(char bracket) {
        comma();
        text_ += bracket;
        first_ = true;
        return *this;
    }
    JsonText& close(char bracket) {
        text_ += bracket;
        first_ = false;
        return *this;
    }
    JsonText& key(std::string_view name) {
        comma();
        quoted(name);
        text_ += ':';
        first_ = true;
        return *this;
    }
    JsonText& value(double number) {
        comma();
        if (!std::isfinite(number)) {
            text_ += "null";
            return *this;
        }
        std::array<char, 32> buffer{};
        const auto [end, error] =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
        text_.append(buffer.data(), error == std::errc{} ? end : buffer.data());
        return *this;
    }
    JsonText& value(std::int64_t number) {
        comma();
        text_ += std::to_string(number);
        return *this;
    }
    JsonText& value(std::int32_t number) { return value(static_cast<std::int64_t>(number)); }
    JsonText& value(bool flag) {
        comma();
        text_ += flag ? "true" : "false";
        return *this;
    }
    JsonText& value(std::string_view string) {
        comma();
        quoted(string);
        return *this;
    }
    JsonText& value(const char* string) { return value(std::string_view(string)); }
    template <typename T>
    JsonText& value(const std::optional<T>& maybe) {
        return maybe ? value(*maybe) : null();
    }
    JsonText& null() {
        comma();
        text_ += "null";
        return *this;
    }
    // A JSON text made elsewhere, as it is.
    JsonText& raw(std::string_view json) {
        comma();
        text_ += json;
        return *this;
    }
    template <typename T>
    JsonText& field(std::string_view name, const T& v) {
        key(name);
        return value(v);
    }

    const std::string& text() const { return text_; }

private:
    void comma() {
        if (!first_) {
            text_ += ',';
        }
        first_ = false;
    }
    void quoted(std::string_view string) {
        static constexpr char kDigits[] = "0123456789abcdef";
        text_ += '"';
        for (const char c : string) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (byte < 0x20) {
                text_ += "\\u00";
                text_ += kDigits[byte >> 4];
                text_ += kDigits[byte & 0xF];
            } else {
                text_ += c;
            }
        }
        text_ += '"';
    }

    std::string text_;
    bool first_ = true;
};
