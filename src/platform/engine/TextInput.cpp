/*
 * Keeps a one-line UTF-8 string and mirrors it into two child labels. Typing, Backspace and the
 * setters all go through Assign, which cleans the text, stores it, refreshes the labels and then
 * reports the change. Because of that, text_ holds only well-formed, printable characters, and the
 * counting and deleting code relies on it. Focus is not stored here: it belongs to the engine's UI
 * system, which is asked each time.
 */
#include "platform/engine/TextInput.h"

#include "platform/engine/Engine.h"
#include "platform/engine/UISystem.h"

namespace quibb {

namespace {

// Length of the UTF-8 sequence starting at s[i] and its code point; 0 when malformed.
size_t DecodeOne(std::string_view s, size_t i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n;
    // The lead byte gives the length and the top bits of the code point; each following byte adds
    // six more. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        n = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is malformed, and this check keeps the loop
    // below inside the string.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are malformed too.
    static constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The minimum is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach, so it is rejected.
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// The well-formed, printable characters of s, at most `limit` of them after `have` (limit 0: no limit).
std::string Clean(std::string_view s, size_t have, int limit) {
    std::string out;
    size_t count = have;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const size_t n = DecodeOne(s, i, cp);
        if (n == 0) {
            // Skips a single byte, so a valid character right after a broken one is still found.
            ++i;
            continue;
        }
        const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
        if (!control) {
            // Dropped characters do not count: with limit 5 and three characters already there,
            // "abcd" adds "ab".
            if (limit > 0 && count >= static_cast<size_t>(limit)) break;
            out.append(s.substr(i, n));
            ++count;
        }
        i += n;
    }
    return out;
}

// Counts the bytes that are not continuation bytes, which equals the number of characters only in
// well-formed UTF-8.
size_t CountChars(std::string_view s) {
    size_t count = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

TextInput::TextInput(std::string name) : Selectable(std::move(name)) {
    Label& placeholder = AddChild<Label>("Placeholder");
    Label& text = AddChild<Label>("Text");
    for (Label* l : {&placeholder, &text}) {
        l->SetAnchorMin({0, 0});
        l->SetAnchorMax({1, 1});
        // With the anchors stretched to the parent's corners, this makes each label 40 units
        // narrower than the field.
        l->SetSizeDelta({-40, 0});
        l->SetAlignment(TextAlignment::Left);
        l->SetWordWrap(false);
        l->SetOverflow(TextOverflow::Truncate);
    }
    placeholder.SetColor(quibb::Color::FromHex(0xB9B3D9));
    text.SetRichText(false);
    text.SetRaycastTarget(true);
    textLabel_ = &text;
    placeholderLabel_ = &placeholder;
    SetTargetGraphic(&text);
    // Must come after both label references are set, since Refresh reaches the labels through
    // them.
    Refresh();
}

void TextInput::Assign(std::string text, bool notify) {
    std::string cleaned = Clean(text, 0, characterLimit_);
    // Compares the cleaned text, so input that differs only in dropped characters changes nothing
    // and raises no event.
    if (cleaned == text_) return;
    text_ = std::move(cleaned);
    Refresh();
    if (notify) {
        // Listeners get a copy, so one that sets the text again does not alter the string the
        // others are being given.
        const std::string copy = text_;
        onValueChanged_.Invoke(copy);
    }
}

void TextInput::SetText(std::string text) {
    Assign(std::move(text), true);
}
void TextInput::SetTextWithoutNotify(std::string text) {
    Assign(std::move(text), false);
}

void TextInput::SetPlaceholder(std::string text) {
    placeholder_ = std::move(text);
    Refresh();
}

void TextInput::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // The new limit is already stored, so Assign cuts to it; text that still fits raises no event.
    Assign(text_, true);
}

void TextInput::Refresh() {
    if (Label* t = textLabel_.Get()) t->SetText(text_);
    if (Label* p = placeholderLabel_.Get()) {
        p->SetText(placeholder_);
        p->SetActive(text_.empty());
    }
}

bool TextInput::IsFocused() const {
    Engine* engine = Engine::TryGet();
    return engine && engine->UI().FocusedInput() == this;
}

void TextInput::Focus() {
    if (Engine* engine = Engine::TryGet()) engine->UI().SetFocus(this);
}

void TextInput::Unfocus() {
    // Clears the focus only when this input holds it, so another input's edit is not ended.
    if (Engine* engine = Engine::TryGet(); engine && engine->UI().FocusedInput() == this)
        engine->UI().SetFocus(nullptr);
}

void TextInput::SetFocusedLook(bool focused) {
    if (Label* t = textLabel_.Get()) t->SetCaretVisible(focused);
}

void TextInput::Type(std::string_view utf8) {
    // Only the room left under the limit is filled; text that does not fit is dropped from its
    // end.
    std::string added = Clean(utf8, CountChars(text_), characterLimit_);
    if (added.empty()) return;
    Assign(text_ + added, true);
}

void TextInput::Backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole character goes: "aé" is 61
    // C3 A9 and is cut at index 1, leaving "a".
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    Assign(text_.substr(0, end), true);
}

void TextInput::OnPointerDown(UISystem& ui) {
    if (IsInteractable()) ui.SetFocus(this);
}

}  // namespace quibb
