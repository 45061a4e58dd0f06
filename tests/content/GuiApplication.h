#pragma once

// A QGuiApplication for the whole test program: a QTextDocument needs one
// for its fonts. The offscreen platform comes from the test's environment.

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace velliton::testing {

class GuiApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_content";
        static char *argv[] = {name, nullptr};
        m_app = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete m_app; }

private:
    QGuiApplication *m_app = nullptr;
};

inline ::testing::Environment *const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

}  // namespace velliton::testing
