/*
 * Prints three lists of register entries that share a CPF or CNPJ, one small class per list over a
 * common base that sets the title and the total. A class builds its columns in its constructor,
 * opens its query in openRows, pulls one record into a member in fetchRow and copies that member
 * into the labels in printRow. printRow therefore depends on the record left by the latest
 * fetchRow.
 */
#include "reports/rl_duplicidades.h"

#include "foundation/dm_consultas.h"

namespace reports {

ListaDuplicidades::ListaDuplicidades(TdmConsultas& dm, const QString& titulo, QObject* owner)
    : ListReport(RowStyle::FetchOnNeed, owner), m_dm(dm)
{
    qrlTituloRelat->text = titulo;
    qrlInfoAdicional->text.clear();
    qrlTotalTitulo->text = QStringLiteral("TOTAL: ");
    qrlTotal->left = 20;
}

void ListaDuplicidades::printSummary()
{
    // The row count must be final here: three listed rows print "TOTAL: " and 3.
    SummaryBand1->enabled = nLinhas > 0;
    qrlTotal->text = QString::number(nLinhas);
}

// ---- TfrmRlProfCpfDup -------------------------------------------------------------

TfrmRlProfCpfDup::TfrmRlProfCpfDup(TdmConsultas& dm, QObject* owner)
    : ListaDuplicidades(dm, QStringLiteral("Profissionais com CPF em duplicata"), owner)
{
    // Left and width go together: 2 + 110 ends at 112, before the next column at 115, and the last
    // column ends at 189.
    qrlNome = addColumn(QStringLiteral("Nome"), QStringLiteral("NOME"), 2, 110);
    qrlCpf = addColumn(QStringLiteral("Cpf"), QStringLiteral("CPF"), 115, 30);
    qrlJux = addColumn(QStringLiteral("Jux"), QStringLiteral("JUX"), 150, 39);
}

bool TfrmRlProfCpfDup::openRows()
{
    return m_dm.AbreProfissionaisRl(QString(), QString(), QString(), QString(), QStringLiteral("4"));
}

bool TfrmRlProfCpfDup::fetchRow()
{
    return m_dm.ProximoProfissionalRl(QString(), m_prof);
}

void TfrmRlProfCpfDup::printRow(bool&)
{
    qrlNome->text = m_prof.nome_prof;
    qrlCpf->text = m_prof.cpf_prof;
    qrlJux->text = m_prof.cod_jux;
}

// ---- TfrmRlEstabCnpjDup -----------------------------------------------------------

TfrmRlEstabCnpjDup::TfrmRlEstabCnpjDup(TdmConsultas& dm, QObject* owner)
    : ListaDuplicidades(dm, QStringLiteral("Estabelecimentos com CNPJ em duplicata"), owner)
{
    qrlNome = addColumn(QStringLiteral("Nome"), QStringLiteral("NOME FANTASIA"), 2, 120);
    qrlCnpj = addColumn(QStringLiteral("Cnpj"), QStringLiteral("CNPJ"), 125, 35);
    qrlKuve = addColumn(QStringLiteral("Kuve"), QStringLiteral("KUVE"), 164, 25);
}

bool TfrmRlEstabCnpjDup::openRows()
{
    return m_dm.AbreRlEstabCnpjDup();
}

bool TfrmRlEstabCnpjDup::fetchRow()
{
    m_dm.ProximoEstabCnpjDup(m_linha);
    // The end of the rows is read from the record itself: an empty valor1, the field printed as
    // KUVE, stops the list.
    return !m_linha.valor1.isEmpty();
}

void TfrmRlEstabCnpjDup::printRow(bool&)
{
    qrlNome->text = m_linha.valor3;
    qrlCnpj->text = m_linha.valor2;
    qrlKuve->text = m_linha.valor1;
}

// ---- TfrmRlMantCnpjDup ------------------------------------------------------------

TfrmRlMantCnpjDup::TfrmRlMantCnpjDup(TdmConsultas& dm, QObject* owner)
    : ListaDuplicidades(dm, QStringLiteral("Mantenedora com CNPJ em duplicata"), owner)
{
    qrlRazaoSocial = addColumn(QStringLiteral("RazaoSocial"), QStringLiteral("NOME EMPRESARIAL"), 2, 140);
    qrlCnpj = addColumn(QStringLiteral("Cnpj"), QStringLiteral("CNPJ"), 150, 39);
}

bool TfrmRlMantCnpjDup::openRows()
{
    return m_dm.AbreRlMantCnpjDup();
}

bool TfrmRlMantCnpjDup::fetchRow()
{
    m_dm.ProximoMantCnpjDup(m_linha);
    // In this query valor1 holds the CNPJ, so here an empty CNPJ ends the list.
    return !m_linha.valor1.isEmpty();
}

void TfrmRlMantCnpjDup::printRow(bool&)
{
    qrlRazaoSocial->text = m_linha.valor2;
    qrlCnpj->text = m_linha.valor1;
}

}  // namespace reports
