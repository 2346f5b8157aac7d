// The checks of the base load's lines and the layout of its report.
#include "movement/carga_base.h"

#include <QHash>
#include <algorithm>

namespace carga {

namespace {

// A code a line names, looked up in a domain table (two fields joined for
// the tables keyed by two codes).
struct Checagem {
    // The values are joined in this order with no separator and appended to dominio to form the
    // key given to CodigoInvalido, so swapping two columns would ask for another code.
    QStringList campos;
    QString dominio;
    // ocorrenciaDe searches the report entries for this exact text to split them into columns.
    QString ocorrencia;
};

struct Regras {
    QStringList chave;  // a line repeating the previous line's key is dropped
    QList<Checagem> checagens;
};

// Every table with a repeated-key rule or a code check.
const QHash<QString, Regras>& regras()
{
    // An empty key list leaves repeated lines in; an empty check list, as for LMORV038, leaves
    // only the repeat rule. A table absent from here skips both, but verifica still applies its
    // establishment and professional rules.
    static const QHash<QString, Regras> r = {
        {"LMORV004",
         {{},
          {{{"TP_UNID_ID"}, "NMORV010", "TIPO DE UNIDADE INVÁLIDO"},
           {{"COD_NATORG"}, "NMORV008", "NATUREZA DA ORGANIZAÇÃO INVÁLIDA"},
           {{"COD_ATIV"}, "NMORV007", "ATIVIDADE INVÁLIDA"},
           {{"COD_ESFADM"}, "NMORV006", "ESFERA ADMINISTRATIVA INVÁLIDA"},
           {{"CODMUNGEST"}, "NMORV005", "MUNICÍPIO GESTOR INVÁLIDO"}}}},
        {"LMORV002", {{"UNIDADE_ID", "COD_LEITO", "CODTPLEITO"}, {{{"COD_LEITO"}, "NMORV001", "LEITO INVÁLIDO"}}}},
        {"LMORV006",
         {{"UNIDADE_ID", "CODATPREST", "COD_CONVEN"},
          {{{"CODATPREST"}, "NMORV004", "ATENDIMENTO PRESTADO INVÁLIDO"},
           {{"COD_CONVEN"}, "NMORV003", "CONVÊNIO INVÁLIDO"}}}},
        {"LMORV007", {{"UNIDADE_ID", "COD_PROG", "IND_ESTMUN"}, {{{"COD_PROG"}, "NMORV012", "PROGRAMA INVÁLIDO"}}}},
        {"LMORV008", {{"UNIDADE_ID", "CODREJEITO"}, {{{"CODREJEITO"}, "NMORV014", "REJEITO INVÁLIDO"}}}},
        {"LMORV009",
         {{"UNIDADE_ID", "CODSERVICO", "COD_CARACT"}, {{{"CODSERVICO"}, "NMORV015", "SERVIÇO DE APOIO INVÁLIDO"}}}},
        {"LMORV014", {{"UNIDADE_ID", "COD_COMIS"}, {{{"COD_COMIS"}, "NMORV017", "COMISSÃO INVÁLIDA"}}}},
        {"LMORV015", {{"UNIDADE_ID", "COD_INSTAL"}, {{{"COD_INSTAL"}, "NMORV021", "INSTALAÇÃO FÍSICA INVÁLIDA"}}}},
        {"LMORV019",
         {{"UNIDADE_ID", "CODSERVCOM", "INDSERVCOM", "CNPJ"},
          {{{"CODSERVCOM", "INDSERVCOM"}, "NMORV022", "SERVIÇO REFERENCIADO INVÁLIDO"},
           {{"COD_MUN"}, "NMORV005", "MUNICÍPIO/SERVIÇO REFERENCIADO INVÁLIDO"}}}},
        {"LMORV020", {{"UNIDADE_ID", "COD_EQUIP"}, {{{"COD_EQUIP"}, "NMORV023", "EQUIPAMENTO INVÁLIDO"}}}},
        {"LMORV021",
         {{"UNIDADE_ID", "PROF_ID", "COD_CBO", "IND_VINC", "TP_PUV_NAO_PUV"},
          {{{"COD_CBO"}, "NMORV026", "CBO/VÍNCULO PROFISSIONAL INVÁLIDO"}}}},
        {"LMORV032",
         {{"UNIDADE_ID", "CODSERVICO", "COD_CARACT", "COD_CLASS", "CNPJCPF", "COD_ENDCOMPL"},
          {{{"COD_CLASS", "CODSERVICO"}, "NMORV018", "CLASSIFICAÇÃO/SERVIÇO ESPECIALIZADO INVÁLIDO"}}}},
        {"LMORV034", {{"UNIDADE_ID", "COOP_ID", "CBO"}, {{{"CBO"}, "NMORV026", "CBO/COOPERATIVA INVÁLIDO"}}}},
        {"LMORV037", {{"COD_MUN", "COD_AREA", "SEQ_EQUIPE"}, {{{"TP_EQUIPE"}, "NMORV046", "TIPO DE EQUIPE INVÁLIDO"}}}},
        {"LMORV038", {{"COD_MUN", "COD_AREA", "SEQ_EQUIPE", "PROF_ID"}, {}}},
        {"LMORV039", {{"UNIDADE_ID", "SQ_RESIDENCIA"}, {{{"COD_MUN"}, "NMORV005", "MUNICÍPIO/RES. TERAPÊUTICA"}}}},
        {"LMORV045", {{"UNIDADE_ID", "CO_HABILITACAO"}, {}}},
        {"LMORV046", {{"UNIDADE_ID", "CO_REGRA"}, {}}},
        {"LMORV051", {{"UNIDADE_ID", "CO_GESTAO"}, {}}},
        {"LMORV053", {{"UNIDADE_ID", "CO_INTEGRAPUV"}, {}}},
        {"LMORV072", {{"UNIDADE_ID", "CO_ADESAO"}, {}}},
    };
    return r;
}

// Kept outside regras() because it comes from a comparison with the professionals of the load, not
// from a domain table; ocorrenciaDe has to add it by hand.
const QString kOcorrenciaResidencia = QStringLiteral("PROFISSIONAL/RES. TERAPÊUTICA");

// Answers a reference into a map built on the first call, or to one shared empty layout when the
// table is unknown.
const Layout& layout(const QString& tabela)
{
    static const QHash<QString, Layout> porNome = [] {
        QHash<QString, Layout> h;
        for (const Layout& l : Layouts())
            h.insert(l.tabela, l);
        return h;
    }();
    static const Layout vazio;
    const auto it = porNome.constFind(tabela);
    return it == porNome.constEnd() ? vazio : *it;
}

QString campo(const QStringList& campos, const QString& tabela, const QString& nome)
{
    // indexOf gives -1 for a column the layout lacks, and value() gives an empty string for an
    // index outside the list, so an unknown column and a line cut short both read as empty.
    return campos.value(layout(tabela).campos.indexOf(nome));
}

// A bank code the load takes: three digits, not "001".
bool codigoBancoValido(const QString& codigo)
{
    const QString c = codigo.trimmed();
    bool numero = false;
    c.toInt(&numero);
    // " 237 " passes after trimming; "37" fails on length and "2A7" on the conversion.
    return c.size() == 3 && c != QLatin1String("001") && numero;
}

}  // namespace

Verificador::Verificador(QString dataCarga) : m_dataCarga(std::move(dataCarga)) { }

// Resets only what belongs to one file. The refused establishments and the loaded professionals
// stay, so LMORV004 must come before the tables that carry its UNIDADE_ID, and LMORV018 before
// LMORV047. A pending record is discarded here, so TerminaArquivo must have been called for the
// file before.
void Verificador::IniciaArquivo(const QString& tabela)
{
    m_tabela = tabela;
    m_chaveAnterior.clear();
    m_pendente.clear();
    m_linha = m_linhaPendente = m_linhaRegistro = 0;
}

// LinhasRelatorio relies on this form: the kind, the establishment id, the occurrence and the
// content, split by semicolons.
void Verificador::rejeita(const QString& estab, const QString& ocorrencia, const QString& conteudo)
{
    m_relatorio << QStringLiteral("1;") + estab + ";" + ocorrencia + ";" + conteudo;
}

QList<QStringList> Verificador::Verifica(const QStringList& campos)
{
    const qsizetype entradas = m_relatorio.size();
    QList<QStringList> saida = verifica(campos);
    // Comparing the report's size counts a line once however many entries it wrote: three bad
    // codes add one. Lines dropped without an entry, such as plain repeats or unusable bank codes,
    // are not counted.
    if (m_relatorio.size() > entradas)
        ++m_recusadas;
    return saida;
}

QList<QStringList> Verificador::verifica(const QStringList& campos)
{
    // Counted before the tests, so dropped and blank lines keep the number in step with the input.
    // TerminaArquivo replaces m_linhaRegistro when it releases an earlier line.
    m_linhaRegistro = ++m_linha;
    if (m_tabela == QLatin1String("LMORV023"))
        return verificaBanco(campos);
    if (m_tabela == QLatin1String("LMORV024"))
        return verificaAgencia(campos);
    if (campos.join(QString()).trimmed().isEmpty())
        return {};
    const auto valor = [&](const QString& nome) {
        return campo(campos, m_tabela, nome);
    };
    bool descarta = false;

    if (m_tabela == QLatin1String("LMORV004")) {
        // An establishment refused for any code is dropped with every row
        // of it: its rows could not keep their key to it.
        const QString id = valor("UNIDADE_ID");
        // The loop goes on after a bad code, so each bad code of the establishment gets its own
        // entry.
        for (const Checagem& c : regras().value(m_tabela).checagens) {
            const QString codigo = valor(c.campos.first());
            if (!CodigoInvalido(c.dominio + codigo))
                continue;
            descarta = true;
            m_estabRejeitados.insert(id);
            // This kind of entry carries KUVE and the name itself; the other kind carries the id,
            // which LinhasRelatorio looks up in its names.
            if (c.dominio == QLatin1String("NMORV010"))
                m_relatorio << QStringLiteral("0;") + valor("KUVE") + ";" + valor("NOME_FANTA") + ";" + c.ocorrencia +
                        ";" + codigo;
            else
                rejeita(id, c.ocorrencia, codigo);
        }
        return descarta ? QList<QStringList>{} : QList<QStringList>{campos};
    }
    if (m_tabela == QLatin1String("LMORV018"))
        m_profCarga.insert(valor("PROF_ID"));

    const auto it = regras().constFind(m_tabela);
    const QString estab = valor("UNIDADE_ID");
    if (it != regras().constEnd()) {
        if (!it->chave.isEmpty()) {
            QString chave;
            for (const QString& c : it->chave)
                chave += valor(c);
            // Only the line just before is compared, so equal keys must be adjacent: A, A, B, A
            // loses just the second. The key is stored even if a code check then refuses the line,
            // so a repeat of a refused line is dropped too.
            descarta = chave == m_chaveAnterior;
            m_chaveAnterior = chave;
        }
        for (const Checagem& c : it->checagens) {
            QString conteudo;
            for (const QString& nome : c.campos)
                conteudo += valor(nome);
            if (CodigoInvalido(c.dominio + conteudo)) {
                descarta = true;
                rejeita(estab, c.ocorrencia, conteudo);
            }
        }
    }
    if (m_tabela == QLatin1String("LMORV047") && !m_profCarga.contains(valor("PROF_ID"))) {
        descarta = true;
        rejeita(estab, kOcorrenciaResidencia, valor("PROF_ID"));
    }
    // The rows of a refused establishment go with it, by the line's own
    // establishment id (the professionals and the maintainers have none).
    if (m_tabela != QLatin1String("LMORV005") && !estab.isEmpty() && m_estabRejeitados.contains(estab))
        descarta = true;
    return descarta ? QList<QStringList>{} : QList<QStringList>{campos};
}

// Adjacent lines with one code collapse into the last of them, which is held until another code
// arrives. With 237 X, 237 Y, 341 Z, the third call answers 237 Y, and 341 Z waits for
// TerminaArquivo.
QList<QStringList> Verificador::verificaBanco(const QStringList& campos)
{
    const QString codigo = campos.value(0).trimmed();
    if (!codigoBancoValido(codigo))
        return {};
    QList<QStringList> saida;
    // The held record must leave before the assignment below overwrites it.
    if (!m_pendente.isEmpty() && m_pendente.first() != codigo)
        saida = TerminaArquivo();
    m_pendente = {codigo, campos.value(1), m_dataCarga};
    m_linhaPendente = m_linha;
    return saida;
}

// Works like verificaBanco, but a run is identified by bank (field 1) and agency code (field 0)
// together.
QList<QStringList> Verificador::verificaAgencia(const QStringList& campos)
{
    const QString banco = campos.value(1).trimmed();
    bool ufNumero = false;
    campos.value(3).trimmed().toInt(&ufNumero);
    // The bank key is the one TerminaArquivo adds when a bank record leaves, so the bank file must
    // be finished before the first agency line.
    if (!codigoBancoValido(banco) || CodigoInvalido(QStringLiteral("LMORV023") + banco) || !ufNumero)
        return {};
    QList<QStringList> saida;
    if (!m_pendente.isEmpty() && m_pendente.at(1) + m_pendente.at(0) != campos.value(1) + campos.value(0))
        saida = TerminaArquivo();
    m_pendente = {campos.value(0), campos.value(1), campos.value(2), campos.value(3), m_dataCarga};
    m_linhaPendente = m_linha;
    return saida;
}

QList<QStringList> Verificador::TerminaArquivo()
{
    // The last run of a bank or agency file is written too: it is a bank
    // or agency like the others.
    if (m_pendente.isEmpty())
        return {};
    const QStringList registro = m_pendente;
    // Emptied before returning, so a second call answers nothing.
    m_pendente.clear();
    m_linhaRegistro = m_linhaPendente;
    if (m_tabela == QLatin1String("LMORV023"))
        AdicionaChave(QStringLiteral("LMORV023") + registro.first());
    return {registro};
}

// ---- the report -------------------------------------------------------------------------

namespace {

// Sets inicio to the semicolon before the occurrence text, or to -1 when no known text is present.
QString ocorrenciaDe(const QString& entrada, int& inicio)
{
    static const QStringList ocorrencias = [] {
        QStringList o{kOcorrenciaResidencia};
        for (const Regras& r : regras())
            for (const Checagem& c : r.checagens)
                o << c.ocorrencia;
        return o;
    }();
    for (const QString& o : ocorrencias) {
        // The semicolons on both sides demand a whole field, so a text that is merely part of a
        // longer one does not match.
        const int i = entrada.indexOf(";" + o + ";");
        if (i >= 0) {
            inicio = i;
            return o;
        }
    }
    inicio = -1;
    return {};
}

bool semCaixa(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// KUVE keeps its last seven characters, padded with zeros: "12345" becomes "0012345" and an empty
// one "0000000". The content comes last and is not cut, so it cannot shift another column.
QString colunas(const QString& kuve, const QString& nome, const QString& ocorrencia, const QString& conteudo)
{
    return kuve.right(7).rightJustified(7, QLatin1Char('0')) + " " + nome.left(60).leftJustified(60) + " " +
        ocorrencia.left(50).leftJustified(50) + " " + conteudo;
}

}  // namespace

// Sorts the raw entries, lays them out, then sorts again by the finished text, which puts KUVE
// first and the name second.
QStringList LinhasRelatorio(const QStringList& entradas, const QHash<QString, QStringList>& nomes)
{
    QStringList linhas = entradas;
    std::stable_sort(linhas.begin(), linhas.end(), semCaixa);
    for (QString& l : linhas) {
        int i = -1;
        const QString ocorrencia = ocorrenciaDe(l, i);
        if (i < 0 || !(l.startsWith(QLatin1String("0;")) || l.startsWith(QLatin1String("1;"))))
            continue;  // the error text of a failed table load
        // In "1;123;LEITO INVÁLIDO;77", i is 5 and the text has 14 characters, so the content
        // starts at 21 and the part before it is "123".
        const QString conteudo = l.mid(i + ocorrencia.size() + 2);
        const QString antes = l.mid(2, i - 2);
        if (l.startsWith(QLatin1Char('0'))) {
            // Splitting at the first semicolon leaves any later one inside the name.
            const int p = antes.indexOf(QLatin1Char(';'));
            l = colunas(antes.left(p), antes.mid(p + 1), ocorrencia, conteudo);
        } else {
            // An id without names gives an empty list, so the row shows a KUVE of zeros and a
            // blank name.
            const QStringList kn = nomes.value(antes);
            l = colunas(kn.value(0), kn.value(1), ocorrencia, conteudo);
        }
    }
    // Being stable, this sort leaves rows that differ only in case in the order of the first one.
    std::stable_sort(linhas.begin(), linhas.end(), semCaixa);
    // Added after sorting so that it stays on top, with the column widths used by colunas.
    linhas.prepend(QStringLiteral("KUVE").leftJustified(7) + " " + QStringLiteral("NOME FANTASIA").leftJustified(60) +
                   " " + QStringLiteral("OCORRÊNCIA").leftJustified(50) + " " +
                   QStringLiteral("CONTEÚDO DO CAMPO").leftJustified(20));
    return linhas;
}

}  // namespace carga
