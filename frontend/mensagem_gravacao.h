#pragma once
// The message of a register form whose save was refused because another
// workstation saved the same record after it was opened here.
#include <QString>

// `registro`: "estabelecimento" or "profissional"; `gravacao`: what the
// stored mark says of the other save ("estação … em …"), or empty.
QString MensagemGravadoPorOutraEstacao(const QString& registro, const QString& gravacao);
