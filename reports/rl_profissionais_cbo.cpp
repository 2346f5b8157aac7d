/*
 * Defines two reports on professionals by occupation: one sums staff and weekly hours by bond, the
 * other lists people under each occupation. Both keep one row read ahead in m_linha, and an empty
 * valor1 in it ends the report. The master band only compares that row with the last heading,
 * while a sub-detail consumes rows and moves the cursor on. Because of this the bands' order
 * counts, and rows of one group must come next to each other from the query. Prepara has to be
 * called before printing, as it sets the filters used to open the query.
 */
#include "reports/rl_profissionais_cbo.h"

#include "foundation/dm_consultas.h"
#include "reports/rotulo_arial.h"

namespace reports {

using report::px;

namespace {

// The columns, left to right: name, CPF, health card, then the hours.
struct Coluna {
    // Stem of the label names: "Cpf" gives lblCpf for the heading and qrlCpf for the value.
    const char* nome;
    const char* titulo;
    double x, largura;
    Qt::Alignment alinhamento;
};
// The order must match the valores array in TfrmRlProfPorEsp, which pairs each column with its
// member label by position.
constexpr Coluna kColunas[] = {
    {"Nome", "Profissional", 4, 80, Qt::AlignLeft},  {"Cpf", "CPF", 86, 24, Qt::AlignLeft},
    {"Jux", "JUX", 112, 32, Qt::AlignLeft},          {"Amb", "Amb.", 146, 10, Qt::AlignRight},
    {"Hosp", "Hosp.", 157, 10, Qt::AlignRight},      {"Outros", "Outros", 168, 10, Qt::AlignRight},
    {"Total", "Total", 179, 10, Qt::AlignRight},
};

}  // namespace

// ---- TfrmRlCargaHorProfPuv ----------------------------------------------------------------

namespace {

constexpr double kXValores = 66;                                  // first value column
// The four widths add up to 41, which is kLarguraGrupo. Three groups from x 66 therefore end at
// 189, and a change in one width has to be carried over to that sum.
constexpr double kLarguras[4] = {8.5, 8.5, 8.5, 15.5};                    // Amb, Outros, Hosp, Profissionais
constexpr double kLarguraGrupo = 41;

// Reads a count leniently so that one odd value can't stop the totals: " 12 " gives 12, while an
// empty text or "12h" gives 0.
int inteiro(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

TfrmRlCargaHorProfPuv::TfrmRlCargaHorProfPuv(TdmConsultas& dm, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    ChildBand1 = PhbMBasico->addChild(9, QStringLiteral("ChildBand1"));
    ChildBand1->frameSides = report::LeftSide | report::RightSide | report::BottomSide;
    const char* grupos[] = {"Com vínculo", "Autônomos", "TOTAL"};
    const char* colunas[] = {"Amb", "Outros", "Hosp", "Profissionais"};
    for (int g = 0; g < 3; ++g) {
        // The groups start at x 66, 107 and 148. The same sum is used for the values below, which
        // keeps them under their headings.
        const double x0 = kXValores + g * kLarguraGrupo;
        rotuloArial8(ChildBand1, QStringLiteral("lblGrupo%1").arg(g), x0, 0.5, kLarguraGrupo, QString::fromUtf8(grupos[g]),
               true, Qt::AlignHCenter);
        double x = x0;
        for (int c = 0; c < 4; ++c) {
            report::Label* l = rotuloArial8(ChildBand1, QStringLiteral("lblCol%1%2").arg(g).arg(c), x, 4.5, kLarguras[c],
                                      QString::fromUtf8(colunas[c]), true, Qt::AlignRight);
            l->font.size = 6;
            x += kLarguras[c];
        }
    }

    QRBand1 = QuickRep1.addBand(report::BandType::Detail, 6, QStringLiteral("QRBand1"));
    qrlMunicipio = rotuloArial8(QRBand1, QStringLiteral("qrlMunicipio"), 1, 1.5, 188, {}, true);
    // Runs for each master record and resets the two flags that let each sub-detail deliver at
    // most one line for it. This happens even when the band itself is not printed.
    QRBand1->beforePrint = [this](bool& print) {
        m_grupoLido = false;
        m_estabVisto = false;
        print = false;
        if (m_linha.valor1 != m_ultimoMunicipio) {
            m_ultimoMunicipio = m_linha.valor1;
            // A new municipality starts its establishments afresh, even one
            // with the name of the last establishment of the previous one.
            m_estabPendente = true;
            qrlMunicipio->text = m_ultimoMunicipio;
            // The municipality's name is printed only when the report covers more than a chosen
            // one. The other steps of the change are done in either case.
            print = m_codMun.isEmpty();
        }
    };

    QRSubDetail1 = QuickRep1.addSubDetail(5, QStringLiteral("QRSubDetail1"));
    QRSubDetail1->printIfEmpty = false;
    qrlEstabelecimento = rotuloArial8(QRSubDetail1, QStringLiteral("qrlEstabelecimento"), 3, 0.5, 185, {}, true);
    QRSubDetail1->onNeedData = [this] {
        // Asked once per master record: the trading name before the first
        // occupation line of each establishment, only when listed by
        // establishment.
        if (m_estabVisto)
            return false;
        m_estabVisto = true;
        // The pending flag forces the heading after a change of municipality. Without it, an
        // establishment with the same name as the last one would get no heading.
        if (m_codigo != kPorEstabelecimento || (m_linha.valor2 == m_ultimoEstab && !m_estabPendente))
            return false;
        m_ultimoEstab = m_linha.valor2;
        m_estabPendente = false;
        qrlEstabelecimento->text = m_linha.valor2;
        return true;
    };

    QRSubDetail2 = QuickRep1.addSubDetail(4.5, QStringLiteral("QRSubDetail2"));
    QRSubDetail2->printIfEmpty = false;
    qrlCbo = rotuloArial8(QRSubDetail2, QStringLiteral("qrlCbo"), 3, 0.5, kXValores - 4);
    for (int g = 0; g < 3; ++g) {
        double x = kXValores + g * kLarguraGrupo;
        for (int c = 0; c < 4; ++c) {
            // The labels are stored row by row in one array of 12. Group 2, column 3 is at index 2
            // * 4 + 3 = 11.
            qrlValores[g * 4 + c] = rotuloArial8(QRSubDetail2, QStringLiteral("qrlValor%1%2").arg(g).arg(c), x, 0.5,
                                           kLarguras[c], {}, false, Qt::AlignRight);
            x += kLarguras[c];
        }
    }
    QRSubDetail2->onNeedData = [this] {
        // Once per master record: the bond rows of the group are merged into
        // one line, and the totals start again at 0 for the next group.
        if (m_grupoLido || m_linha.valor1.isEmpty())
            return false;
        m_grupoLido = true;
        // Stores the key of the group before reading on, since mesmoGrupo compares each new row
        // with these values. The municipality was already stored by the master band.
        m_ultimoEstab = m_linha.valor2;
        m_ultimoCbo = m_linha.valor3;
        qrlCbo->text = m_ultimoCbo;
        m_vinculo = Totais{};
        m_autonomo = Totais{};
        // The first row is already in m_linha, so it is added before the next one is read. The
        // loop stops on the first row of another group, which stays in m_linha for the next master
        // record.
        do {
            // Only the first two characters of valor4 decide: "01" counts as a bond, anything else
            // as self-employed. Rows of 2 and 3 professionals under "01" and one of 1 under "02"
            // print 5, 1 and 6.
            Totais& t = m_linha.valor4.left(2) == QLatin1String("01") ? m_vinculo : m_autonomo;
            t.profissionais += inteiro(m_linha.valor5);
            t.ambulatorial += inteiro(m_linha.valor6);
            t.outros += inteiro(m_linha.valor7);
            t.hospitalar += inteiro(m_linha.valor8);
            proxima();
        } while (mesmoGrupo());
        const Totais soma{m_vinculo.profissionais + m_autonomo.profissionais,
                          m_vinculo.ambulatorial + m_autonomo.ambulatorial, m_vinculo.outros + m_autonomo.outros,
                          m_vinculo.hospitalar + m_autonomo.hospitalar};
        const Totais* grupos[] = {&m_vinculo, &m_autonomo, &soma};
        for (int g = 0; g < 3; ++g) {
            // The values are put in the order of the column headings, which differs from the order
            // in which soma is built.
            const int v[] = {grupos[g]->ambulatorial, grupos[g]->outros, grupos[g]->hospitalar,
                             grupos[g]->profissionais};
            for (int c = 0; c < 4; ++c)
                qrlValores[g * 4 + c]->text = QString::number(v[c]);
        }
        m_vinculo = Totais{};
        m_autonomo = Totais{};
        return true;
    };

    QuickRep1.beforePrint = [this](bool& print) {
        // Clears what an earlier run left behind, so that a second printing starts with fresh
        // headings and totals.
        m_linha = TInfoRl{};
        m_ultimoMunicipio.clear();
        m_ultimoEstab.clear();
        m_ultimoCbo.clear();
        m_vinculo = Totais{};
        m_autonomo = Totais{};
        m_estabPendente = true;
        print = m_codigo == kPorMunicipio ? m_dm.AbreRlCargaHorariaMun(m_codMun)
                                          : m_dm.AbreRlCargaHorariaEstab(m_unidadeId, m_codMun);
        // Loads the first row, as the bands expect one to be waiting. If the query did not open,
        // m_linha stays blank and no record is printed.
        if (print)
            proxima();
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    // This test does not move the cursor. The report advances only because QRSubDetail2 consumes
    // at least one row per master record, and without that it would never end.
    QuickRep1.onNeedData = [this] { return !m_linha.valor1.isEmpty(); };
}

void TfrmRlCargaHorProfPuv::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao,
                                    int codigo)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    // A value other than kPorMunicipio is taken as kPorEstabelecimento, so the code that opens,
    // reads and titles the report has just two cases.
    m_codigo = codigo == kPorMunicipio ? kPorMunicipio : kPorEstabelecimento;
    qrlInfoAdicional->text = informacao;
    qrlTituloRelat->text = m_codigo == kPorMunicipio ? QStringLiteral("Carga Horária Profissionais PUV por Município")
                                                     : QStringLiteral("Carga Horária Profissionais PUV por Estabelecimento");
}

// True while the row read ahead belongs to the line being summed. The test for an empty valor1
// comes first and stops the loop at the end of the data.
bool TfrmRlCargaHorProfPuv::mesmoGrupo() const
{
    return !m_linha.valor1.isEmpty() && m_linha.valor1 == m_ultimoMunicipio && m_linha.valor2 == m_ultimoEstab &&
           m_linha.valor3 == m_ultimoCbo;
}

// Has to follow the same choice as the opening in QuickRep1.beforePrint, since each query has its
// own reading method.
void TfrmRlCargaHorProfPuv::proxima()
{
    if (m_codigo == kPorMunicipio)
        m_dm.ProximoCargaHorariaMun(m_linha);
    else
        m_dm.ProximoCargaHorariaEstab(m_linha);
}

// ---- TfrmRlProfPorEsp ---------------------------------------------------------------------

TfrmRlProfPorEsp::TfrmRlProfPorEsp(TdmConsultas& dm, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Profissionais por CBO");
    ChildBand1 = PhbMBasico->addChild(px(20), QStringLiteral("ChildBand1"));
    ChildBand1->frameSides = report::LeftSide | report::RightSide | report::BottomSide;
    qrbDetail = QuickRep1.addBand(report::BandType::Detail, 6, QStringLiteral("qrbDetail"));
    qrlCbo = rotuloArial8(qrbDetail, QStringLiteral("qrlCbo"), 1, 1.5, 188, {}, true);
    QRSubDetail1 = QuickRep1.addSubDetail(4.5, QStringLiteral("QRSubDetail1"));
    QRSubDetail1->printIfEmpty = false;
    // One entry per column of kColunas, in the same order. The loop below fills the members
    // through these pointers.
    report::Label** valores[] = {&qrlNome, &qrlCpf, &qrlJux, &qrlAmb, &qrlHosp, &qrlOutros, &qrlTotal};
    int i = 0;
    for (const Coluna& c : kColunas) {
        rotuloArial8(ChildBand1, QStringLiteral("lbl") + QLatin1String(c.nome), c.x, px(4), c.largura,
               QString::fromUtf8(c.titulo), true, c.alinhamento);
        *valores[i++] = rotuloArial8(QRSubDetail1, QStringLiteral("qrl") + QLatin1String(c.nome), c.x, 0.5, c.largura, {},
                               false, c.alinhamento);
    }

    QuickRep1.beforePrint = [this](bool& print) {
        m_linha = TInfoRl{};
        m_ultimoCbo.clear();
        print = m_dm.AbreRlProfPorEsp(m_unidadeId, m_codMun);
        if (print)
            m_dm.ProximoProfPorEsp(m_linha);
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    QuickRep1.onNeedData = [this] { return !m_linha.valor1.isEmpty(); };
    qrbDetail->beforePrint = [this](bool& print) {
        // The heading appears when the occupation differs from the last one. Should an occupation
        // return later in the rows, it would get a second heading.
        print = m_linha.valor1 != m_ultimoCbo;
        if (print) {
            m_ultimoCbo = m_linha.valor1;
            qrlCbo->text = m_ultimoCbo;
        }
    };
    QRSubDetail1->onNeedData = [this] {
        // Delivers one person per call until the occupation changes or the data ends. The row that
        // ends the list is not consumed and opens the next heading.
        if (m_linha.valor1.isEmpty() || m_linha.valor1 != m_ultimoCbo)
            return false;
        qrlNome->text = m_linha.valor2;
        qrlCpf->text = m_linha.valor3;
        // The fields do not follow the column order: the card is in valor8, and hospital hours
        // (valor6) come after the other hours (valor5).
        qrlJux->text = m_linha.valor8;
        qrlAmb->text = m_linha.valor4;
        qrlHosp->text = m_linha.valor6;
        qrlOutros->text = m_linha.valor5;
        qrlTotal->text = m_linha.valor7;
        // Read on only after the labels are filled, because this call overwrites m_linha.
        m_dm.ProximoProfPorEsp(m_linha);
        return true;
    };
}

void TfrmRlProfPorEsp::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    // The code is taken from characters 7 to 13 of the id, so "1234567654321" gives "7654321".
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    // An establishment is named by its 7-digit register code.
    qrlInfoAdicional->text =
        unidadeId.isEmpty() ? informacao : unidadeId.mid(6, 7) + QStringLiteral(" - ") + informacao;
}

}  // namespace reports
