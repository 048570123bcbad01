// Precompiled for the test programs: the windows' set plus GoogleTest and QtTest.
#pragma once
#include "ui.h"

#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
