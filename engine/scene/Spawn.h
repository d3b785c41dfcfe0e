// Runs actions at the same time; done when the longest is done, and what is left of that
// step goes on to whatever follows the spawn.
#pragma once

#include "scene/FiniteTimeAction.h"

#include <vector>

namespace engine {

class Spawn : public FiniteTimeAction {
public:
    // Retains the actions; null entries are skipped. Autoreleased.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    // A spawn of the reverses; null when one of them has no reverse.
    FiniteTimeAction* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    std::vector<FiniteTimeAction*> actions_;
};

} // namespace engine
