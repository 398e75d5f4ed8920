#pragma once
// Keeps a label showing the translation of a term, also after the language changes.
#include <string>

#include "platform/engine/Node.h"

namespace quibb {

class Label;

class LocalizedText : public Behaviour {
public:
    explicit LocalizedText(std::string term, bool upperCase = false) : term_(std::move(term)), upper_(upperCase) {}
    void Awake() override;
    void OnDestroy() override;
    void Refresh();
    const std::string& Term() const { return term_; }
    bool UpperCase() const { return upper_; }

private:
    std::string term_;
    bool upper_;
    int listener_ = 0;
};

}  // namespace quibb
