/*
 * Cleans the tab-separated work files of an upgrade, table by table, so that the lines left can be
 * loaded into the new database. CarregaDominios reads key values from the main database into the
 * shared Estado, and VerificaArquivos then walks the export tables, passing each line of a work
 * file through one LimpezaTabela per file and writing what comes back to a clean file. In the main
 * base, lines of some tables fill sets in Estado (establishments, professionals, segments) that
 * decide whether lines of later tables stay. The order of the table list therefore matters: a
 * table filtered before its source table was read would find the set empty and lose its lines.
 */
#include "upgrade/driver/verificacao.h"
#include "upgrade/driver/campo_trabalho.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "foundation/text_functions.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/codepage.h"
#include "schema/catalogue.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace atualizacao {

namespace {

// How a table's values are rewritten. A rebuilt line has the table's column
// count; a field a rule wrote holds the rule's value, every other field the
// value as read.
enum Reescrita : unsigned {
    // With no flag set, limpa hands back the line's bytes exactly as read, without padding it to
    // the column count. SoReconstroi exists for the opposite case: no value changes, but the line
    // still goes through the rebuild.
    Nenhuma = 0,
    ArquivoViaWeb = 1 << 0,      // NU_ARQ_ATUA_VIAWEB whole number, else "0"
    QtdeContratada = 1 << 1,     // QTDE_CONTR empty becomes "0"
    ServicoClassificacao = 1 << 2,  // CNPJCPF, COD_CARACT, COD_CLASS
    Cooperativa = 1 << 3,        // COOP_ID from the establishment id
    Equipe = 1 << 4,             // NM_REFERENCIA, NU_CH_AMB_UOM, USUARIO
    TipoVinculo = 1 << 5,        // IND_VINC bond-kind mapping
    HoraOutros = 1 << 6,         // CGHORAOUTR whole number, else "0"
    HorasAmbHosp = 1 << 7,       // CG_HORAAMB and CGHORAHOSP whole numbers, else "0"
    Leitos = 1 << 8,             // NU_LEITOS whole number, else "0"
    SoReconstroi = 1 << 9,       // rebuilt to the column count, nothing changed
};

// What limpa does with one table's lines. The defaults mean no duplicate check, no establishment
// filter and no rewriting, which is also how a table without an entry is treated.
struct Regra {
    QStringList chave;           // duplicate key (empty: none)
    bool estabelecimento = false;  // dropped when UNIDADE_ID is not exported
    unsigned reescrita = Nenhuma;
};

using Regras = QHash<QString, Regra>;

const QString U = QStringLiteral("UNIDADE_ID");

// Rules for the main base, built on the first call and shared read-only afterwards. The hash holds
// one entry per table and a second insert under the same name would replace the first, so a table
// needing several rewrites combines its flags with | in one entry.
const Regras& regrasPrincipal()
{
    static const Regras r = [] {
        Regras m;
        // Adds a table whose lines stay only if their UNIDADE_ID was seen in LMORV004.
        auto e = [&](const char* t, QStringList chave, unsigned reescrita = Nenhuma) {
            m.insert(QString::fromLatin1(t), Regra{std::move(chave), true, reescrita});
        };
        // Adds a table that is not tied to an exported establishment.
        auto s = [&](const char* t, QStringList chave, unsigned reescrita = Nenhuma) {
            m.insert(QString::fromLatin1(t), Regra{std::move(chave), false, reescrita});
        };
        s("KUVEHIST", {"COMPETENCIA"});
        s("MORVGEST", {"COD_MUN", "PREFIXOMAQ"});
        s("GMORV001", {"COD_VISAO"});
        s("GMORV002", {"COD_VISAO", "COD_COMPOS"});
        // This table supplies the establishment ids, so it is not itself filtered by them.
        s("LMORV004", {U});
        s("LMORV018", {"PROF_ID"});
        s("LMORV000", {"NU_MAC"}, ArquivoViaWeb);
        e("LMORV002", {U, "COD_LEITO", "CODTPLEITO"}, QtdeContratada);
        s("LMORV005", {"CNPJ_MANT"});
        e("LMORV006", {U, "CODATPREST", "COD_CONVEN"});
        e("LMORV007", {U, "COD_PROG", "IND_ESTMUN"});
        e("LMORV008", {U, "CODREJEITO"});
        e("LMORV009", {U, "CODSERVICO", "COD_CARACT"});
        e("LMORV012", {U});
        e("LMORV013", {U});
        e("LMORV014", {U, "COD_COMIS"});
        e("LMORV015", {U, "COD_INSTAL"});
        e("LMORV019", {U, "CODSERVCOM", "INDSERVCOM", "CNPJ"});
        e("LMORV020", {U, "COD_EQUIP"});
        s("LMORV023", {"COD_BANCO"});
        s("LMORV024", {"COD_BANCO", "NUM_AGEN"});
        e("LMORV027", {U});
        // Three of these key columns are rewritten before the key is built. Two lines that differ
        // only in "NÃO INFORMADO" against "NAO INFORMADO" thus count as duplicates, and the second
        // is dropped.
        e("LMORV032", {U, "CODSERVICO", "COD_CARACT", "COD_CLASS", "CNPJCPF", "COD_ENDCOMPL"}, ServicoClassificacao);
        e("LMORV034", {U, "COOP_ID", "CBO"}, Cooperativa);
        // No duplicate key here; limpa selects this table's lines by their DT_EXCL instead.
        s("LMORV035", {});
        e("LMORV037", {"COD_MUN", "COD_AREA", "SEQ_EQUIPE"}, Equipe);
        e("LMORV038", {"COD_MUN", "COD_AREA", "SEQ_EQUIPE", "PROF_ID"}, TipoVinculo);
        e("LMORV039", {U, "SQ_RESIDENCIA"}, TipoVinculo);
        s("LMORV040", {"COD_MUN", "CD_SEGMENTO"});
        s("LMORV041", {"COD_MUN", "COD_AREA"});
        s("LMORV043", {"COD_MUN", "COD_AREA", "SEQ_EQUIPE", "PROF_ID", "TP_CHDIFER", "SEQ_CHDIFER"}, HoraOutros);
        s("LMORV044", {"COD_MUN", "COD_AREA", "SEQ_EQUIPE", "PROF_ID", "KUVE_ATENDCOMP"});
        e("LMORV045", {U, "CO_HABILITACAO"});
        e("LMORV046", {U, "CO_REGRA"});
        e("LMORV047", {U, "SQ_RESIDENCIA", "PROF_ID"}, TipoVinculo);
        e("LMORV051", {U, "CO_GESTAO"});
        e("LMORV052", {U, "TP_UNID_ID", "CD_SUBTIPO"});
        e("LMORV053", {U, "CO_INTEGRAPUV"}, Leitos);
        e("LMORV054", {U, "CO_ZUNQ"});
        e("LMORV055", {"COMPETENCIA", "COD_MUN_GESTOR", U, "DESTINO"});
        e("LMORV056", {U, "COD_ENDCOMPL"});
        e("LMORV058", {U});
        e("LMORV059", {"COD_MUN", "COD_AREA", "SEQ_EQUIPE", "COD_MUN_WIB", "COD_AREA_WIB", "SEQ_EQUIPE_WIB"});
        e("LMORV065", {U, "CD_ALDEIA", "CD_POLOBASE"});
        e("LMORV066", {U, "SEQ_CONTRATO"});
        e("LMORV067", {U, "SEQ_CONTRATO", "CODSERVICO", "COD_CLASS"});
        // A bond's periods carry its bond code as the bond does, so they
        // still match it once it is rewritten.
        e("LMORV068", {U, "PROF_ID", "SEQ_PROFDESVINC"}, TipoVinculo | HoraOutros | HorasAmbHosp);
        e("LMORV069", {U});
        e("LMORV072", {U, "CO_ADESAO"});
        e("LMORV073", {U});
        e("LMORV074", {"PROF_ID", U, "FL_ARTIGO_PORT"});
        e("LMORV075", {"PROF_ID", U, "FL_ARTIGO_PORT", "SQ_JUSTIFICATIVA"});
        e("LMORV078", {U, "KUVE"});
        e("LMORV079", {U, "COD_ORGPARCEIRA"});
        e("LMORV080", {U, "SEQ_BASE"});
        e("LMORV081", {U, "DATA_ATIV"});
        e("LMORV082", {U, "SQ_ACOLHIMENTO"});
        e("LMORV083", {U, "SQ_ACOLHIMENTO", "CO_MUNICIPIO"});
        e("LMORV084", {U});
        e("LMORV085", {U, "CO_MUNICIPIO"});
        e("LMORV086", {U});
        e("LMORV087", {U, "CO_MUNICIPIO"});
        s("LMORV088", {"DT_HR_IMPORTACAO"});
        s("LMORV089", {"DT_HR_IMPORTACAO", "PROF_ID"});
        s("LMORV090", {"DT_HR_IMPORTACAO", U, "PROF_ID", "COD_CBO", "TP_PUV_NAO_PUV", "IND_VINC"});
        e("LMORV091", {U, "CO_AVALIACAO"});
        e("LMORV092", {"NU_CNPJ_ADM", U, "DT_VIGENCIA_INICIAL"});
        s("LMORV093", {"DT_HR_IMPORTACAO"});
        s("LMORV094", {"DT_HR_IMPORTACAO", "SEQUENCIA"});
        e("LMORV021", {U, "PROF_ID", "COD_CBO", "IND_VINC", "TP_PUV_NAO_PUV"}, TipoVinculo | HoraOutros | HorasAmbHosp);
        return m;
    }();
    return r;
}

// Rules for the history base. Only MORVGEST is checked for duplicates, and no table is filtered by
// establishment, since the sets in Estado describe the main base. A table may carry fewer flags
// here than in the main rules, so a change to one list does not carry over to the other.
const Regras& regrasHistorico()
{
    static const Regras r = [] {
        Regras m;
        auto s = [&](const char* t, QStringList chave, unsigned reescrita) {
            m.insert(QString::fromLatin1(t), Regra{std::move(chave), false, reescrita});
        };
        s("MORVGEST", {"COD_MUN", "PREFIXOMAQ"}, Nenhuma);
        s("LMORV002", {}, QtdeContratada);
        // These four get the bond code mapping alone; the hour columns of LMORV021 stay as read in
        // the history.
        for (const char* t : {"LMORV021", "LMORV038", "LMORV039", "LMORV047"})
            s(t, {}, TipoVinculo);
        s("LMORV034", {}, Cooperativa);
        s("LMORV037", {}, Equipe);
        s("LMORV043", {}, HoraOutros);
        s("LMORV053", {}, Leitos);
        s("LMORV068", {}, TipoVinculo | HoraOutros | HorasAmbHosp);
        // The class codes and the characteristic stay as read here; the line is only brought to
        // the table's column count.
        s("LMORV032", {}, SoReconstroi);
        return m;
    }();
    return r;
}

// Trims blanks and control characters at both ends.
QString apara(const QString& texto)
{
    return AparaControles(texto);
}

// True for text that is a whole number fitting an int. Empty text, "12,5" and "3000000000" (above
// 2147483647) fail in toInt; " 7" passes toInt but is refused by the loop because of the blank.
bool numeroInteiro(const QString& texto)
{
    bool ok = false;
    texto.toInt(&ok);
    if (!ok)
        return false;
    // toInt also takes blanks around and a "+" sign; a whole number here is
    // an optional sign and digits only.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!(c.isDigit() || (i == 0 && (c == u'-' || c == u'+'))))
            return false;
    }
    return true;
}

// Keeps the text itself, not the parsed number, so "007" stays "007"; "", "12,5" and "3000000000"
// become "0".
QString inteiroOuZero(const QString& texto) { return numeroInteiro(texto) ? texto : QStringLiteral("0"); }

// Maps a bond code to six characters. Text of six characters is kept whatever it holds, so
// applying the mapping twice gives the same result as once; anything else except "1" and "2", the
// empty text included, becomes "000000".
QString tipoVinculo(const QString& texto)
{
    if (texto.size() == 6)
        return texto;
    if (texto == u"1")
        return QStringLiteral("010000");
    if (texto == u"2")
        return QStringLiteral("020000");
    return QStringLiteral("000000");
}

// The class renumbering of the services whose classes moved in "2.2.02".
QString classeRenumerada(const QString& servico, const QString& classe)
{
    // The lookup is done once and not followed further: for service 103, "003" becomes "008" and
    // does not go on to "007". Codes not listed stay as they are.
    static const QHash<QString, QString> s103 = {{"003", "008"}, {"004", "003"}, {"005", "004"},
                                                {"006", "005"}, {"007", "006"}, {"008", "007"}};
    static const QHash<QString, QString> s126 = {{"002", "003"}, {"003", "004"}, {"004", "005"},
                                                {"005", "006"}, {"006", "007"}, {"007", "008"}};
    if (servico == u"103")
        return s103.value(classe, classe);
    if (servico == u"126")
        return s126.value(classe, classe);
    return classe;
}

// Gives the table's exported column names in file order, looked up in the catalogue once per table
// and base. A table the catalogue lacks gets an empty list, which makes each named column read as
// empty. The reference points into the cache, and adding another table can move its entries, so it
// should not be held across a further call.
const QStringList& colunas(const QString& tabela, Base base)
{
    static QHash<QString, QStringList> cache[2];
    QHash<QString, QStringList>& c = cache[base == Base::Principal ? 0 : 1];
    auto it = c.find(tabela);
    if (it == c.end()) {
        const schema::Table* t =
            schema::table(base == Base::Principal ? schema::DatabaseId::Main : schema::DatabaseId::History, tabela);
        it = c.insert(tabela, t ? t->exportedColumnNames() : QStringList());
    }
    return *it;
}

}  // namespace

// Holds the state by reference, so estado must outlive the object. The keys seen so far belong to
// the object: use one object for all lines of one file, in file order, and a new one for the next
// file.
LimpezaTabela::LimpezaTabela(const QString& tabela, Base base, Estado& estado)
    : m_tabela(tabela), m_base(base), m_estado(estado)
{
}

// Cleans one line, given without its line break, and returns the bytes to write or nullopt when
// the line is dropped. The steps depend on their order: the service rewrites come first because
// the key uses them, then the duplicate check and the filters, then the remaining rewrites, and
// last the blank-line test, which has to see the rewritten values.
std::optional<QByteArray> LimpezaTabela::limpa(const QByteArray& linha)
{
    // Fields are matched to columns by position alone, so the work file must hold the columns in
    // this same order.
    const QStringList& nomes = colunas(m_tabela, m_base);
    const QStringList lidos = sys::fromCp1252(linha).split(u'\t');
    // What the rules read: each value trimmed, NULL as the empty text.
    QStringList campos;
    // A line may be shorter or longer than the column list. Extra fields still count in the
    // blank-line test but are left out of a rebuilt line.
    campos.reserve(std::max<qsizetype>(nomes.size(), lidos.size()));
    for (const QString& c : lidos)
        campos << apara(LeCampo(c).texto);
    // Padding a short line makes every column index valid for the lookups below.
    while (campos.size() < nomes.size())
        campos << QString();
    // The fields a rule wrote; every other field is written back as read, so
    // the upgrade changes no value that no rule names.
    QList<bool> reescritos(campos.size(), false);
    // Reads the current value, so a rule sees what an earlier rule wrote. A column the table lacks
    // reads as empty.
    auto valor = [&](const char* nome) -> QString {
        const qsizetype i = nomes.indexOf(QLatin1String(nome));
        return i >= 0 ? campos.at(i) : QString();
    };
    // Writing to a column the table lacks does nothing. A written field is marked even if its
    // value did not change, and is then output from campos instead of from the text as read.
    auto grava = [&](const char* nome, const QString& novo) {
        const qsizetype i = nomes.indexOf(QLatin1String(nome));
        if (i >= 0) {
            campos[i] = novo;
            reescritos[i] = true;
        }
    };

    const Regras& regras = m_base == Base::Principal ? regrasPrincipal() : regrasHistorico();
    const auto achada = regras.constFind(m_tabela);
    const Regra* regra = achada == regras.constEnd() ? nullptr : &*achada;
    const unsigned r = regra ? regra->reescrita : Nenhuma;
    bool descarta = false;

    // The class renumbering and the service's characteristic come before the
    // key, which takes the rewritten values.
    if (r & ServicoClassificacao) {
        // The accented form is replaced first because the test below knows only the unaccented
        // one. With an empty COD_CARACT, CNPJCPF "NÃO INFORMADO" ends as "NAO INFORMADO" with "1",
        // while a line with a filled-in number gets "2".
        if (valor("CNPJCPF") == QStringLiteral("NÃO INFORMADO"))
            grava("CNPJCPF", QStringLiteral("NAO INFORMADO"));
        if (valor("COD_CARACT").isEmpty()) {
            const QString cnpj = valor("CNPJCPF");
            grava("COD_CARACT",
                  (cnpj.isEmpty() || cnpj == u"NAO INFORMADO") ? QStringLiteral("1") : QStringLiteral("2"));
        }
        // The renumbering must run once only, and just for data that still has the old classes: a
        // second pass would turn service 103's "003", already "008", into "007".
        if (m_estado.indiceVersaoAnterior == 3)
            grava("COD_CLASS", classeRenumerada(valor("CODSERVICO"), valor("COD_CLASS")));
    }

    if (regra && !regra->chave.isEmpty()) {
        // Keys are compared as tuples of fields; any earlier line of the file
        // with the same key wins (the export puts the newest first), since
        // two rows of one key could never both go into the new database.
        QStringList chave;
        // The temporary from toLatin1 lives until valor returns, so the pointer stays valid for
        // the lookup.
        for (const QString& c : regra->chave)
            chave << valor(c.toLatin1().constData());
        // The TAB keeps the pairs "1", "23" and "12", "3" apart. The comparison is case-sensitive,
        // unlike the id sets below. The key is recorded before the filters run, so a line they
        // drop still blocks later lines with the same key.
        const QString junta = chave.join(u'\t');
        if (m_chaves.contains(junta))
            descarta = true;
        else
            m_chaves.insert(junta);
    }

    // Source tables add to the sets and dependent tables consult them. Ids are upper-cased on both
    // sides, so a difference in case does not lose a line. For LMORV023 and LMORV024 the text
    // passed on is the table name followed by the codes, the same form CarregaDominios stores:
    // bank "001" gives "LMORV023001".
    if (m_base == Base::Principal) {
        if (m_tabela == u"LMORV004")
            m_estado.estabelecimentos.insert(valor("UNIDADE_ID").toUpper());
        else if (m_tabela == u"LMORV018")
            m_estado.profissionais.insert(valor("PROF_ID").toUpper());
        else if (m_tabela == u"LMORV040")
            m_estado.segmentos.insert((valor("COD_MUN") + u'\t' + valor("CD_SEGMENTO")).toUpper());
        else if (m_tabela == u"LMORV023")
            descarta = descarta || !ForaDoDominio(m_estado, m_tabela + valor("COD_BANCO"));
        else if (m_tabela == u"LMORV024")
            descarta = descarta || !ForaDoDominio(m_estado, m_tabela + valor("COD_BANCO") + valor("NUM_AGEN"));
        else if (m_tabela == u"LMORV035")
            descarta = descarta || valor("DT_EXCL").isEmpty();
        else if (m_tabela == u"LMORV038")
            descarta = descarta || !m_estado.profissionais.contains(valor("PROF_ID").toUpper());
        else if (m_tabela == u"LMORV041")
            descarta =
                descarta || !m_estado.segmentos.contains((valor("COD_MUN") + u'\t' + valor("CD_SEGMENTO")).toUpper());
        // Runs after the tests by table name, so a line of LMORV038 needs both a known
        // professional and a known establishment.
        if (!descarta && regra && regra->estabelecimento)
            descarta = !m_estado.estabelecimentos.contains(valor("UNIDADE_ID").toUpper());
    }
    if (descarta)
        return std::nullopt;

    if (r & ArquivoViaWeb)
        grava("NU_ARQ_ATUA_VIAWEB", inteiroOuZero(valor("NU_ARQ_ATUA_VIAWEB")));
    // Values were trimmed on reading, so a field of blanks counts as empty too. Any other content
    // is kept, numeric or not.
    if ((r & QtdeContratada) && valor("QTDE_CONTR").isEmpty())
        grava("QTDE_CONTR", QStringLiteral("0"));
    // A COOP_ID longer than seven characters is replaced by the seven characters of the
    // establishment id that follow its first six, provided the id starts with a number:
    // "3550301234567" gives "1234567". A shorter COOP_ID is left alone.
    if (r & Cooperativa) {
        const QString unidade = valor("UNIDADE_ID");
        if (valor("COOP_ID").size() > 7 && numeroInteiro(unidade.left(2)))
            grava("COOP_ID", unidade.mid(6, 7));
    }
    // The two texts are filled in only when empty, whereas NU_CH_AMB_UOM is replaced whenever it
    // is not a whole number.
    if (r & Equipe) {
        if (valor("NM_REFERENCIA").isEmpty())
            grava("NM_REFERENCIA", QStringLiteral("Equipe"));
        grava("NU_CH_AMB_UOM", inteiroOuZero(valor("NU_CH_AMB_UOM")));
        if (valor("USUARIO").isEmpty())
            grava("USUARIO", QStringLiteral("MORV"));
    }
    if (r & TipoVinculo)
        grava("IND_VINC", tipoVinculo(valor("IND_VINC")));
    if (r & HoraOutros)
        grava("CGHORAOUTR", inteiroOuZero(valor("CGHORAOUTR")));
    if (r & HorasAmbHosp) {
        grava("CG_HORAAMB", inteiroOuZero(valor("CG_HORAAMB")));
        grava("CGHORAHOSP", inteiroOuZero(valor("CGHORAHOSP")));
    }
    if (r & Leitos)
        grava("NU_LEITOS", inteiroOuZero(valor("NU_LEITOS")));

    // A line of blanks, NULLs and TABs only is not written, unless a rule
    // put a value into it.
    if (std::all_of(campos.cbegin(), campos.cend(), [](const QString& c) { return c.isEmpty(); }))
        return std::nullopt;
    // Returning the input avoids the trip through Unicode and back, so untouched tables keep their
    // exact bytes.
    if (r == Nenhuma)
        return linha;
    // Builds one field per column. Untouched fields come from lidos, since campos has lost the
    // outer blanks and the difference between NULL and empty text; rewritten ones are plain text
    // and need EscapaCampo. In a table of three columns, "a", TAB, "b" with nothing rewritten
    // gains a closing TAB for the missing third field.
    QStringList saida;
    saida.reserve(nomes.size());
    for (qsizetype i = 0; i < nomes.size(); ++i)
        saida << (reescritos.at(i) ? EscapaCampo(campos.at(i)) : lidos.value(i));
    return sys::toCp1252(saida.join(u'\t'));
}

// Adds the keys of LMORV023 and LMORV024 in the main database to listaDominios. A database error
// is logged and gives false; keys inserted before the error stay in the list.
bool CarregaDominios(Contexto& contexto)
{
    MostraEtapa(contexto.progresso, QStringLiteral("Carregando tabelas de domínio em memória"));
    try {
        db::TransactionOptions opcoes;
        opcoes.readOnly = true;
        db::Transaction t(contexto.dm.ibDbMain(), opcoes);
        t.start();
        // The number says how many leading primary key columns make up the entry: the bank table
        // uses one, the branch table two.
        for (const auto& [tabela, chaves] : {std::pair{QStringLiteral("LMORV023"), 1}, {QStringLiteral("LMORV024"), 2}}) {
            const schema::Table* definicao = schema::table(tabela);
            db::Query q(t);
            q.prepare(QStringLiteral("select ") + definicao->primaryKey.mid(0, chaves).join(QStringLiteral(", ")) +
                      QStringLiteral(" from ") + tabela);
            q.execute();
            while (q.next()) {
                // The parts are joined without a separator, so "001" and "1234" give
                // "LMORV0240011234". limpa must build its text in the same way, or the two would
                // no longer match.
                QString chave = tabela;
                for (int i = 0; i < chaves; ++i)
                    chave += q.value(i).toString();
                contexto.estado.listaDominios.insert(chave);
            }
        }
        // Nothing was written, so the rollback merely ends the read transaction.
        t.rollback();
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uAtualizaBases - VerificaArquivosCarga - 001 ") + e.message());
        return false;
    }
    return true;
}

// Turns the work files of one base into clean files. It stops with false at the first file that
// cannot be opened or written, after logging it; clean files finished before that remain, and the
// failing one may be incomplete.
bool VerificaArquivos(Contexto& contexto, Base base)
{
    const schema::DatabaseId id = base == Base::Principal ? schema::DatabaseId::Main : schema::DatabaseId::History;
    const QStringList& lista = schema::upgradeExportTables(id);
    const QString prefixo = base == Base::Principal ? QStringLiteral("Verificando arquivo de carga - ")
                                                    : QStringLiteral("Histórico: verificando arquivo de carga - ");
    MostraProgresso(contexto.progresso, 0, 1);
    // Ids left from an earlier run would let lines through whose establishment, professional or
    // segment is not in this export.
    if (base == Base::Principal) {
        contexto.estado.estabelecimentos.clear();
        contexto.estado.profissionais.clear();
        contexto.estado.segmentos.clear();
    }
    int lidos = 0;
    for (const QString& tabela : lista) {
        MostraEtapa(contexto.progresso, prefixo + tabela);
        const QString limpo = ArquivoLimpo(contexto.pasta, tabela, base);
        // The old clean file goes before any test, so a table whose work file is missing, empty or
        // skipped leaves no result of an earlier run behind to be loaded.
        QFile::remove(limpo);
        const QString trabalho = ArquivoTrabalho(contexto.pasta, tabela, base);
        // The two export markers are rebuilt by the program, never reloaded.
        if (!QFile::exists(trabalho) || tabela == u"INFOGESTAO" || tabela == u"INFOEXPORT")
            continue;
        QFile entrada(trabalho);
        if (!entrada.open(QIODevice::ReadOnly)) {
            GravaLogErroSQL(QStringLiteral("uAtualizaBases - VerificaArquivosCarga  "), trabalho, entrada.errorString(),
                            QString());
            return false;
        }
        // An empty work file produces no clean file, though it still counts as processed. A file
        // whose lines are all dropped does leave one, with no content.
        if (entrada.size() > 0) {
            QFile saida(limpo);
            if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                GravaLogErroSQL(QStringLiteral("uAtualizaBases - VerificaArquivosCarga  "), limpo, saida.errorString(),
                                QString());
                return false;
            }
            // A new object per table starts with no keys, so equal keys in different tables do not
            // collide.
            LimpezaTabela limpeza(tabela, base, contexto.estado);
            QByteArray conteudo = entrada.readAll();
            // Lines end with CR, LF or CR LF.
            conteudo.replace("\r\n", "\n").replace('\r', '\n');
            const QList<QByteArray> linhas = conteudo.split('\n');
            for (qsizetype i = 0; i < linhas.size(); ++i) {
                // Text ending in a line break splits into one empty piece too many: "A\nB\n" gives
                // "A", "B" and "". Only that last piece is skipped here; empty lines further up go
                // through limpa like the others.
                if (i == linhas.size() - 1 && linhas[i].isEmpty())
                    break;
                const std::optional<QByteArray> escrita = limpeza.limpa(linhas[i]);
                // The 2 stands for the CR LF added to the line. A short write is treated as a
                // failure, as it would leave a truncated line.
                if (escrita && saida.write(*escrita + "\r\n") != escrita->size() + 2) {
                    GravaLogErroSQL(QStringLiteral("uAtualizaBases - VerificaArquivosCarga  "), limpo,
                                    saida.errorString(), QString());
                    return false;
                }
            }
            // QFile buffers its writes, so a full disk may show only here. Leaving it to the
            // destructor would lose the error and report a cut file as good.
            if (!saida.flush()) {
                GravaLogErroSQL(QStringLiteral("uAtualizaBases - VerificaArquivosCarga  "), limpo, saida.errorString(),
                                QString());
                return false;
            }
        }
        ++lidos;
        MostraProgresso(contexto.progresso, lidos, lista.size());
    }
    // Skipped tables do not raise lidos, which can therefore end below the list size; this brings
    // the progress to its end regardless.
    MostraProgresso(contexto.progresso, 1, 1);
    return true;
}

}  // namespace atualizacao
