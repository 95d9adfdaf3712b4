// The boot scene hands over to the fruit farm a tenth of a second in.
#include <gtest/gtest.h>

#include "fruit/FruitScripts.h"
#include "shell/ShellScripts.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(Boot, LoadsTheFarmATenthOfASecondIn) {
    pa::test::EngineFixture fx([](pa::ScriptRegistry& r) {
        shell::registerShellScripts(r);
        fruit::registerFruitScripts(r);
    });
    fx.load("boot");
    EXPECT_TRUE(fx.engine().loadWarnings().empty());
    fx.frames(5);
    EXPECT_EQ(fx.engine().sceneName(), "boot");
    // On start runs in the first frame; 0.1 s after it the load takes effect at frame end.
    fx.frames(3);
    EXPECT_EQ(fx.engine().sceneName(), "fruit");
    EXPECT_TRUE(fx.engine().loadWarnings().empty());
}

}  // namespace
