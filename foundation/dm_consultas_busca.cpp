// TdmConsultas: the search by kind behind the lookup dialog.
#include "foundation/dm_consultas.h"

#include "foundation/dm_consultas_busca.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

int ResultadoPesquisa::coluna(const QString& nome) const
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ResultadoPesquisa::valor(int linha, const QString& nome) const
{
    const int c = coluna(nome);
    if (c < 0 || linha < 0 || linha >= linhas.size())
        return {};
    return linhas.at(linha).value(c);
}

namespace {

// A value as the grid shows it: dates "dd/mm/yyyy", moments with the time.
QString textoDoValor(const db::Value& v)
{
    switch (v.kind()) {
    case db::Value::Kind::Date:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case db::Value::Kind::Timestamp:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default:
        return v.toString();
    }
}

}  // namespace

RespostaPesquisa TdmConsultas::PesquisaDados(const ArgumentosPesquisa& args)
{
    RespostaPesquisa resposta;
    if (!m_dm.TransacaoConsulta(true)) {
        resposta.situacao = RespostaPesquisa::Situacao::SemTransacao;
        return resposta;
    }
    busca::Contexto contexto;
    contexto.competenciaHist = m_dm.RetornaCompetenciaHist();
    contexto.visaoHistorico = &m_dm.TransacaoConsultasMoveis() == &m_dm.ibtHistoricoCons();
    contexto.ufGestor = GetUFGestor();
    contexto.filtroCompetencia = [this](int variante) { return FiltroCompetencia(variante); };
    contexto.filtroTiposEquipeA = [] { return FiltroTiposEquipeA(); };
    contexto.tipoResponsavel = [](const QString& tipo) { return TipoResponsavelPorTipoUnidade(tipo); };
    const auto comando = busca::MontaPesquisa(args, contexto);
    if (!comando) {
        resposta.situacao = RespostaPesquisa::Situacao::SemComando;
        return resposta;
    }
    try {
        db::Query q(transacaoConsultas());
        q.prepare(comando->sql);
        for (auto it = comando->parametros.cbegin(); it != comando->parametros.cend(); ++it)
            q.bind(it.key(), it.value());
        q.execute();
        for (int c = 0; c < q.columnCount(); ++c) {
            const db::Column& coluna = q.column(c);
            resposta.dados.colunas << (coluna.alias.isEmpty() ? coluna.name : coluna.alias);
        }
        while (q.next()) {
            QStringList linha;
            linha.reserve(q.columnCount());
            for (int c = 0; c < q.columnCount(); ++c)
                linha << textoDoValor(q.value(c));
            resposta.dados.linhas << linha;
        }
        q.close();
        resposta.situacao = RespostaPesquisa::Situacao::Aberta;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - PesquisaDados - 001 - %1 - ").arg(args.TipoPesquisa) + e.message());
        resposta = {};
        resposta.situacao = RespostaPesquisa::Situacao::Erro;
    }
    return resposta;
}
