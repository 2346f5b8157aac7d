#pragma once
// The QApplication that the GoogleTest binaries of the windows need,
// created once before the first test.
#include <QApplication>
#include <gtest/gtest.h>

namespace frontend_teste {

class Aplicacao : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char nome[] = "gkuve_test";
            static char* argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
    }
};

inline const auto* const kAplicacao = ::testing::AddGlobalTestEnvironment(new Aplicacao);

}  // namespace frontend_teste
