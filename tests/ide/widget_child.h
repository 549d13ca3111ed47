#pragma once
// A named child widget of a window, with a test failure when it is missing.
#include <gtest/gtest.h>
#include <QWidget>

template <typename T>
T* child(QWidget& window, const char* name)
{
    T* w = window.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}
