/*
 * After each test, destroys its window, then turns serial console mode off for the next.
 */
#include "TriggerTestFixture.h"

#include "core/encodedecode_state.h"

namespace triggertest {

void TriggerWindowTest::TearDown() {
    window.reset();
    encodedecode::setSerialConsoleMode(false);
}

}  // namespace triggertest
