// Entry point of the widget tests.

#include "tests/support/widget_environment.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    WidgetEnvironment environment(argc, argv);
    return RUN_ALL_TESTS();
}
