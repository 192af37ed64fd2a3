#include "support/SceneHarness.h"

#include "play/Framework.h"

namespace tessaly::test {

void SceneHarness::StartQuestions() {
    ScheduleStartSequence(p);
    while (p.SceneState != 2) Frame();
}

}  // namespace tessaly::test
