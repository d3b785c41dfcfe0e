// Runs actions one after the other. Time is split exactly: what is left of a step when one
// action ends goes to the next within the same step, and each action starts when reached.
#pragma once

#include "scene/FiniteTimeAction.h"

#include <vector>

namespace engine {

class Sequence : public FiniteTimeAction {
public:
    // Retains the actions; null entries are skipped. Autoreleased.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    // The reverses in the opposite order; null when one of them has no reverse.
    FiniteTimeAction* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    std::vector<FiniteTimeAction*> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
