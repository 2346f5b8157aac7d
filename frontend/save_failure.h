#pragma once
// The message of a register form's save that failed. When the database
// refused a character of a text, it names the field by the caption the form
// shows it under, and the character.
#include "records/row_writer.h"

#include <QString>
#include <optional>

QString saveFailureMessage(const std::optional<rows::Refusal>& refusal, const QString& caption);

// The message of a save refused because another workstation saved the same
// record after it was opened here. `registro`: "estabelecimento" or
// "profissional"; `gravacao`: what the stored mark says of the other save
// ("estação … em …"), or empty.
QString savedElsewhereMessage(const QString& registro, const QString& gravacao);
