// The parental gate, in front of every way out of the game (Platform::openURL hands it every
// link) and of the parents' corner: a product of two numbers in digits and a big keypad. A young
// child cannot multiply; an adult answers in a few seconds without reading a word. The right
// answer lets the request through; a wrong one or the close button returns to the game with
// nothing done. The gate stays up over scene changes (an ad tapped in the loading scene would
// otherwise leave an adult two seconds). The question changes every time the gate is shown.
//
// Scene data (content/templates/parental_gate.json, made by tools/make_menus.py): a canvas over
// everything with the question and answer texts; the keys call Digit(n), Erase and Close.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/UIText.h"

class ParentalGate : public zen::Behaviour {
    ZEN_COMPONENT(ParentalGate, zen::Behaviour)
    ZEN_INSTANCE(ParentalGate)
  public:
    static constexpr const char* kTemplate = "templates/parental_gate.json";

    zen::Ref<zen::UIText> questionText;
    zen::Ref<zen::UIText> answerText;
    int first = 0, second = 0;  // the question: first x second
    std::string entered;        // the digits typed so far

    // Shows the gate over the active scene; `done` is called once, true when an adult answered.
    // When it cannot be shown (one is up already, no template) `done(false)` comes at once.
    static void ask(std::function<void(bool passed)> done);

    void Digit(int digit);
    void Erase();
    void Close();

    void update() override;  // the back key closes it
    void onDestroy() override;

  private:
    void finish(bool passed);
    void refresh();
    std::function<void(bool)> done_;
};
