#pragma once
// The full passes' tests: a base of 50 establishments and 500 professionals
// and a progress sink that records what a pass shows and can cancel it.
#include "consist_fixture.h"

#include "consistency/passagens.h"
#include "fixtures/fixture_passagem.h"
#include "foundation/progress_sink.h"

#include <QDateTime>

namespace passagenstest {

// Records what a pass shows; asks to stop once the gauge reaches `pararEm`.
class Painel : public ProgressSink {
public:
    void setCaption(const QString&) override {}
    void setGauge(int position, int maximum) override
    {
        posicao = position;
        if (maximum > 0)
            maximo = maximum;
    }
    void setRemaining(const QString& text) override { restante = text; }
    void setSummary(const QStringList& lines) override { resumo = lines; }
    bool cancelRequested() const override { return pararEm > 0 && posicao >= pararEm; }

    int posicao = 0, maximo = 0, pararEm = 0;
    QString restante;
    QStringList resumo;
};

class Passagens : public consisttest::Consist {
protected:
    void SetUp() override
    {
        Consist::SetUp();
        fixtures::criaBasePassagem(inst.bancos(), 50, 500);
    }
    QStringList status(const char* tabela, const char* chave) const
    {
        return consulta(QString("select %1 || '=' || coalesce(statusmov, '') from %2 order by 1").arg(chave, tabela));
    }
    // Establishment ids with a finding of their own (not of a professional).
    QStringList comCriticas() const
    {
        return consulta("select distinct unidade_id from trmorv02 where nome_mod <> 'MOD_PROF' order by 1");
    }
    // The active establishments in walk order.
    QStringList estabelecimentos() const
    {
        return consulta("select unidade_id from lmorv004 where coalesce(cd_motivo_desab, '') = '' order by 1");
    }
    // An old finding of every establishment ("9999") and of every
    // professional ("9998", under the fixture establishment).
    void semeiaCriticas(const char* tabela = "trmorv02")
    {
        const QString ins = QString("insert into %1 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, "
                                    "unidade_no) ")
                                .arg(QLatin1String(tabela));
        executa({ins + "select unidade_id, 'MOD_BAS', 'velho', '1', '9999', 'velho', '' from lmorv004",
                 ins + "select ?, 'MOD_PROF', 'velho', '1', '9998', 'velho', prof_id from lmorv018"},
                {{}, {QString(fixtures::kUnidadeId)}});
    }
    static QDateTime ha(qint64 segundos) { return QDateTime::currentDateTime().addSecs(-segundos); }
};

}  // namespace passagenstest
