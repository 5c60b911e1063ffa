#pragma once
// The main of a test program that shows windows: the program's own application (ui::Application),
// so that each key and click a test sends is an action of the clerk, as in the program.
#include <QtTest>

#include "ui/action.h"

#define SHOP_TEST_MAIN(TestObject) \
  QTEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(ui::Application) QTEST_DISABLE_KEYPAD_NAVIGATION)
