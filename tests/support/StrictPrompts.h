#pragma once

#include "ui/Prompts.h"

namespace tavrix::test {

// The responder every test starts with: no message box or modal screen is
// expected, so one that comes fails the running test at once (it is answered
// "no" or closed, never shown), instead of waiting for a person who is not
// there. A test that expects prompts installs ScriptedPrompts over it.
class StrictPrompts : public Ui::PromptResponder {
public:
    StrictPrompts();
    ~StrictPrompts() override;
    StrictPrompts(const StrictPrompts&) = delete;
    StrictPrompts& operator=(const StrictPrompts&) = delete;

    Ui::Answer answer(const Ui::Message& message) override;
    int runModal(QDialog& dialog) override;

    // The set's "no": Ok, No or Cancel.
    static Ui::Answer refusal(Ui::Buttons buttons);

private:
    Ui::PromptResponder* previous_;
};

} // namespace tavrix::test
