#pragma once
// Qt's warnings in the tests: the tests' main (qt_gtest_main.cpp) makes every Qt
// warning or critical message printed while a test runs fail that test. A test that
// expects one says so with an ExpectQtWarning for the time it may come.
#include <string>

class ExpectQtWarning {
  public:
    // Qt warnings whose text holds `fragment` are expected while this object lives;
    // if none came by its end, the test fails.
    explicit ExpectQtWarning(std::string fragment);
    ~ExpectQtWarning();
    ExpectQtWarning(const ExpectQtWarning&) = delete;
    ExpectQtWarning& operator=(const ExpectQtWarning&) = delete;

    int Count() const { return count_; }  // the expected warnings seen so far

    // Whether a live ExpectQtWarning expects `message` (and counts it).
    static bool Take(const std::string& message);

  private:
    std::string fragment_;
    int count_ = 0;
    ExpectQtWarning* outer_;
};

// Installs the handler that fails the current test on an unexpected Qt warning.
void InstallQtWarningCheck();
