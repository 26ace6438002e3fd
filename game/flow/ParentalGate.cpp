/*
 * Asks a multiplication and reports the outcome through one callback. ask() builds the gate from
 * its template, draws the two factors and stores the callback in `done_`. Digit() collects the
 * answer and ends in finish() at its last digit; Close() and the back key end there too, with
 * false. Whichever path takes `done_` out first gives the only answer. At startup the gate also
 * installs itself in Platform, so that links wait for it.
 */
#include "game/flow/ParentalGate.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Template.h"

using namespace zen;

ZEN_DEFINE_CLASS(ParentalGate) {
    b.field("questionText", &ParentalGate::questionText);
    b.field("answerText", &ParentalGate::answerText);
    b.state("first", &ParentalGate::first);
    b.state("second", &ParentalGate::second);
    b.state("entered", &ParentalGate::entered);
    b.method("Digit", &ParentalGate::Digit);
    b.method("Erase", &ParentalGate::Erase);
    b.method("Close", &ParentalGate::Close);
}

namespace {
// Every link of the game waits for this gate (installed once, for every program).
const bool linkGate = [] {
    Platform::setLinkGate(
        [](const std::string&, std::function<void(bool)> answer) { ParentalGate::ask(std::move(answer)); });
    return true;
}();

// Two digits from 3 and 4 up: every answer has two digits, none is a child's times table.
constexpr int kLowFirst = 3, kLowSecond = 4, kHigh = 9;
}  // namespace

void ParentalGate::ask(std::function<void(bool)> done) {
    if (instance) {
        Log::info("parental gate: already asking");
        if (done) done(false);
        return;
    }
    std::string error;
    auto t = Template::load(kTemplate, error);
    GameObject* g = t ? instantiate(*t) : nullptr;
    ParentalGate* gate = g ? g->getComponent<ParentalGate>() : nullptr;
    if (!gate) {
        Log::error("parental gate: cannot be shown (" +
                   (error.empty() ? "no ParentalGate in " + std::string(kTemplate) : error) + ")");
        // The object was built but holds no gate, so it is removed before the caller hears false.
        // `done` has not been moved yet and can still be called.
        if (g) Runtime::get().destroy(g);
        if (done) done(false);
        return;
    }
    Runtime::get().dontDestroyOnLoad(g);
    gate->done_ = std::move(done);
    gate->first = Random::range(kLowFirst, kHigh + 1);
    gate->second = Random::range(kLowSecond, kHigh + 1);
    gate->entered.clear();
    gate->refresh();
    Log::info("parental gate: asking");
}

void ParentalGate::refresh() {
    if (UIText* q = questionText.get()) q->text = std::to_string(first) + " \u00d7 " + std::to_string(second);
    if (UIText* a = answerText.get()) {
        std::string shown;
        // For 7 x 8 the product 56 has two digits: the text starts as "_ _" and reads "5 _" after
        // the first key.
        size_t digits = std::to_string(first * second).size();
        for (size_t i = 0; i < digits; ++i) {
            if (i) shown += ' ';
            shown += i < entered.size() ? entered[i] : '_';
        }
        a->text = shown;
    }
}

void ParentalGate::Digit(int digit) {
    if (!done_ || digit < 0 || digit > 9) return;
    entered += static_cast<char>('0' + digit);
    refresh();
    const std::string answer = std::to_string(first * second);
    // A short entry waits for more keys. Once the length matches, right or wrong ends the gate, so
    // 54 for 7 x 8 closes it with false.
    if (entered.size() < answer.size()) return;
    bool passed = entered == answer;
    Log::info(passed ? "parental gate: passed" : "parental gate: wrong answer");
    finish(passed);
}

void ParentalGate::Erase() {
    if (!entered.empty()) entered.pop_back();
    refresh();
}

void ParentalGate::Close() {
    if (!done_) return;
    Log::info("parental gate: closed");
    finish(false);
}

void ParentalGate::update() {
    if (runtime().input().backKeyDown()) Close();
}

void ParentalGate::finish(bool passed) {
    // The callback is taken out before destroy() so that onDestroy() finds nothing to call a
    // second time. The explicit null is needed because a moved-from std::function is left in an
    // unspecified state.
    auto done = std::move(done_);
    done_ = nullptr;
    Runtime::get().destroy(&gameObject());
    if (done) done(passed);
}

void ParentalGate::onDestroy() {
    // Gone without an answer (a reset, a destroyed object): nothing is done.
    if (auto done = std::move(done_)) {
        done_ = nullptr;
        done(false);
    }
}
