/*
 * Turns bytes into base64 text and back, three bytes to four characters at a time. Encode packs
 * each group into a 24-bit number and cuts it into 6-bit slices from the top; Decode reverses
 * this, with Sextet undoing the lookup in kAlphabet. No state is kept between calls, and empty
 * input gives empty output both ways.
 */
#include "platform/store/Base64.h"

namespace quibb {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// '=' gives -1 like other foreign characters, so a pad that Decode has not counted makes it fail.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One leftover byte leaves four zero bits in the second character: 0x4D becomes 0x4D0000,
        // sextets 19 and 16, so "TQ==".
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pads = 0;
        // The second term needs both pads, so "ab=c" counts none and is then refused when Sextet
        // meets the '='.
        if (last) pads = (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=');
        int s[4];
        for (int k = 0; k < 4 - pads; ++k) {
            s[k] = Sextet(text[i + k]);
            if (s[k] < 0) return std::nullopt;
        }
        if (pads == 2) {
            // The low four bits belong to no byte. Without this check "TQ==" and "TR==" would
            // decode to the same value.
            if (s[1] & 0x0f) return std::nullopt;
            out.push_back(static_cast<std::uint8_t>((s[0] << 2) | (s[1] >> 4)));
        } else if (pads == 1) {
            if (s[2] & 0x03) return std::nullopt;
            std::uint32_t v = (std::uint32_t(s[0]) << 18) | (std::uint32_t(s[1]) << 12) | (std::uint32_t(s[2]) << 6);
            out.push_back(static_cast<std::uint8_t>(v >> 16));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        } else {
            std::uint32_t v = (std::uint32_t(s[0]) << 18) | (std::uint32_t(s[1]) << 12) | (std::uint32_t(s[2]) << 6) |
                              std::uint32_t(s[3]);
            out.push_back(static_cast<std::uint8_t>(v >> 16));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
            out.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return out;
}

}  // namespace quibb
