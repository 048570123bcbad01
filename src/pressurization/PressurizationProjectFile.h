#pragma once
// The pressurization project file (.podporprj): one record of 6372 bytes holding the field texts
// as typed, the choices and the three section grids (also those the scheme does not use), and no
// computed result.
#include "common/Calculation.h"
#include "common/RecordCodec.h"
#include "pressurization/PressurizationInput.h"

#include <QString>
#include <QStringList>

namespace zarnik {

constexpr int kPressurizationProjectSize = 6372;

const RecordLayout &PressurizationProjectLayout();

// The record's values for the window's inputs, and back.
RecordValues PressurizationProjectValues(const PressurizationInput &in);
PressurizationInput PressurizationInputFromValues(const RecordValues &values);

// The integer a field text stores: its value when the text is a whole number, else `lowest`.
int StoredInteger(const QString &text, int lowest);

// Saves through a temporary file, so a failed save leaves the old project whole.
bool SavePressurizationProject(const QString &path, const PressurizationInput &in, QString *error);

using PressurizationProjectLoad = ProjectLoad<PressurizationInput>;
PressurizationProjectLoad LoadPressurizationProject(const QString &path);

} // namespace zarnik
