/*
 * Prints one three-column list whose subject is establishments, professionals or maintaining
 * entities, depending on the report code. Prepara stores the code, filters and mode, and assunto()
 * turns the code into the subject that the captions, the query, the fetch and the cells all switch
 * on. Those four switches have to agree, because each subject has its own record and its own
 * end-of-list field. A new subject therefore needs a branch in every one of them.
 */
#include "reports/rl_info_exportacao.h"

#include "foundation/dm_consultas.h"

namespace reports {

namespace {

constexpr int kSecaoPrincipal = 1001000;

// Texts that vary with the subject, as UTF-8 literals. The third caption is the same for all
// subjects and is not kept here.
struct Textos {
    const char* titulo2;  // mode "2"
    const char* titulo3;  // mode "3"
    const char* cabec1;
    const char* cabec2;
};

}  // namespace

TfrmRlInfoExport::TfrmRlInfoExport(TdmConsultas& dm, QObject* owner)
    : ListReport(RowStyle::FetchOnNeed, owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relatório ");
    qrlInfo1 = addColumn(QStringLiteral("Info1"), QString(), 2, 110);
    qrlInfo2 = addColumn(QStringLiteral("Info2"), QString(), 115, 40);
    qrlInfo3 = addColumn(QStringLiteral("Info3"), QStringLiteral("Atualização"), 160, 29);
    // Finds the heading label that belongs to a column: column Info1 has its heading in ChildBand1
    // as lblInfo1. The cast is unchecked, so the name must be that of a label, and the lookups
    // must come after addColumn and before the renaming below.
    auto cabecalho = [this](const char* nome) {
        auto* l = static_cast<report::Label*>(ChildBand1->findControl(QLatin1String(nome)));
        return l;
    };
    qrlCabec1 = cabecalho("lblInfo1");
    qrlCabec2 = cabecalho("lblInfo2");
    qrlCabec3 = cabecalho("lblInfo3");
    qrlCabec1->objectName = QStringLiteral("qrlCabec1");
    qrlCabec2->objectName = QStringLiteral("qrlCabec2");
    qrlCabec3->objectName = QStringLiteral("qrlCabec3");
}

void TfrmRlInfoExport::Prepara(const QString& codigo, const QString& unidadeId, const QString& codMun,
                               const QString& modo, const QString& selecao)
{
    // Text that is not a number becomes 0, which assunto() treats as establishments.
    m_codigo = codigo.toInt();
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    m_modo = modo;
    // The selection text appears only when a municipality is given; otherwise the line is blank,
    // even with an establishment filter.
    qrlInfoAdicional->text = codMun.isEmpty() ? QString() : QStringLiteral("Município : ") + selecao;
}

// The single place where report codes are told apart: 2012040 gives Profissionais, 2015010 gives
// Mantenedoras, and any code not listed gives Estabelecimentos.
TfrmRlInfoExport::Assunto TfrmRlInfoExport::assunto() const
{
    switch (m_codigo) {
    case 2012030:
    case 2012040:
        return Assunto::Profissionais;
    case 2015010:
    case 2015020:
        return Assunto::Mantenedoras;
    default:
        return Assunto::Estabelecimentos;
    }
}

void TfrmRlInfoExport::setCaptions()
{
    static const Textos estab{"Estabelecimentos prontos para exportação", "Estabelecimentos já exportados",
                              "Estabelecimento", "KUVE"};
    static const Textos prof{"Profissionais prontos para exportação", "Profissionais já exportados", "Nome", "CPF"};
    static const Textos mant{"Mantenedoras prontas para exportação", "Mantenedoras já exportadas", "Nome Empresarial",
                             "CNPJ"};
    const Textos& t = assunto() == Assunto::Profissionais ? prof : assunto() == Assunto::Mantenedoras ? mant : estab;
    // Only mode "3" takes the exported title; every other value takes the ready one. Code 2015020
    // in mode "3" prints "Mantenedoras já exportadas" over the columns Nome Empresarial and CNPJ.
    qrlTituloRelat->text = QString::fromUtf8(m_modo == QLatin1String("3") ? t.titulo3 : t.titulo2);
    qrlCabec1->text = QString::fromUtf8(t.cabec1);
    qrlCabec2->text = QString::fromUtf8(t.cabec2);
    qrlCabec3->text = QStringLiteral("Atualização");
}

bool TfrmRlInfoExport::openRows()
{
    // All three records are emptied, whichever subject is chosen, so nothing remains from a run
    // with another code.
    m_estab = TEstabelecimento{};
    m_prof = TInfoRl{};
    m_mant = TMantenedora{};
    switch (assunto()) {
    case Assunto::Profissionais:
        return m_dm.AbreRlInfoExportProf(m_modo, m_unidadeId, m_codMun);
    case Assunto::Mantenedoras:
        // The maintainer filter takes the establishment id's place; the
        // option dialog of these codes never fills it.
        return m_dm.AbreRlInfoExportMant(m_modo, m_unidadeId, m_codMun);
    case Assunto::Estabelecimentos:
        break;
    }
    return m_dm.AbreRlInfoExportEstab(m_modo, m_unidadeId, m_codMun);
}

bool TfrmRlInfoExport::fetchRow()
{
    // Each subject steps its own query into its own record and ends on its own key: valor1, the
    // CNPJ or the unit id. The cursor stepped here must be the one openRows opened for the same
    // code.
    switch (assunto()) {
    case Assunto::Profissionais:
        m_dm.ProximoInfoExportProf(m_prof);
        return !m_prof.valor1.isEmpty();
    case Assunto::Mantenedoras:
        m_dm.ProximaMantenedora(m_mant);
        return !m_mant.cnpj_mant.isEmpty();
    case Assunto::Estabelecimentos:
        break;
    }
    m_dm.ProximoEstabelecimentoRl(kSecaoPrincipal, m_estab);
    return !m_estab.unidade_id.isEmpty();
}

void TfrmRlInfoExport::printRow(bool&)
{
    // The cells follow the captions of setCaptions, so for professionals valor1 stands under Nome,
    // valor2 under CPF and valor3 under Atualização.
    switch (assunto()) {
    case Assunto::Profissionais:
        qrlInfo1->text = m_prof.valor1;
        qrlInfo2->text = m_prof.valor2;
        qrlInfo3->text = m_prof.valor3;
        return;
    case Assunto::Mantenedoras:
        qrlInfo1->text = m_mant.r_social;
        qrlInfo2->text = m_mant.cnpj_mant;
        qrlInfo3->text = m_mant.data_atu;
        return;
    case Assunto::Estabelecimentos:
        break;
    }
    qrlInfo1->text = m_estab.nome_fanta;
    qrlInfo2->text = m_estab.kuve;
    qrlInfo3->text = m_estab.data_atu;
}

}  // namespace reports
