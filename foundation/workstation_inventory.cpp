#include "foundation/workstation_inventory.h"

#include "foundation/settings.h"
#include "platform/sys/tcp_probe.h"
#include "platform/sys/workstation.h"
#include "platform/sys/workstation_facts.h"

#include <QRandomGenerator>
#include <QStringList>
#include <cerrno>

namespace {

const QString kSim = QStringLiteral("SIM");
const QString kNao = QStringLiteral("NÃO");

QString milhar(qint64 valor) { return valor < 0 ? QString() : FormataMilhar(QString::number(valor)); }

QString tipoRede(int ligacoes) {
    switch (ligacoes) {
    case 0: return {};  // no link up: the sensing call would have failed
    case sys::NetworkLan: return QStringLiteral("LAN");
    case sys::NetworkWan: return QStringLiteral("WAN");
    default: return QStringLiteral("LAN/WAN");
    }
}

QString enderecoTeste(const FontesInventario& fontes) {
    if (!fontes.enderecoTesteInternet.isEmpty()) return fontes.enderecoTesteInternet;
    Configuracoes cfg;
    LeConfiguracoes(&cfg);  // a missing file leaves the defaults
    return cfg.enderecoTesteInternet;
}

}  // namespace

QString FormataMilhar(const QString& texto) {
    if (texto.trimmed().isEmpty()) return texto;
    QString resultado;
    int contados = 0;
    for (int i = texto.size() - 1; i >= 0; --i) {
        resultado.prepend(texto[i]);
        if (++contados % 3 == 0) resultado.prepend(u'.');
    }
    if (resultado.startsWith(u'.')) resultado.remove(0, 1);
    return resultado;
}

QString CompletaEnderecoIP(const QString& endereco, int modo) {
    QStringList octetos = endereco.split(u'.');
    if (modo < 1 || modo > 4 || octetos.size() != 4) return endereco;
    for (int i = modo - 1; i < 4; ++i) octetos[i] = QString::number(QRandomGenerator::global()->bounded(1, 255));
    return octetos.join(u'.');
}

bool TestaConexaoTCP(const QString& host, int porta, int timeoutMs, QString* erro, int modo) {
    const QString alvo = (modo >= 1 && modo <= 4) ? CompletaEnderecoIP(host, modo) : host;
    sys::TcpAttempt tentativa;
    if (porta < 0 || porta > 65535) {
        tentativa.step = QStringLiteral("Connect");
        tentativa.error = EINVAL;
    } else {
        tentativa = sys::tryTcpConnect(alvo, static_cast<quint16>(porta), timeoutMs);
    }
    if (erro && tentativa.outcome != sys::TcpAttempt::Connected) {
        *erro = (tentativa.step + QStringLiteral(" - Error no.") + QString::number(tentativa.error)).left(255);
    }
    return tentativa.outcome != sys::TcpAttempt::Failed;
}

QString IdentificaServidorBanco(const QString& raiz) {
    return sys::firebirdServerRunning(raiz) ? QStringLiteral("F") : QStringLiteral("I");
}

void ObtemDadosComputador(TComputador& computador) { ObtemDadosComputador(computador, FontesInventario{}); }

void ObtemDadosComputador(TComputador& computador, const FontesInventario& fontes) {
    const QString& raiz = fontes.raiz;
    computador = TComputador{};
    computador.no_computador = sys::computerName();

    computador.no_sist_oper = sys::osName(raiz).section(u'|', 0, 0);
    computador.nu_serv_pack = QStringLiteral("0.0");  // Linux has no service packs
    computador.nu_memoria = milhar(sys::totalMemoryKb(raiz));
    computador.nu_versao = sys::osVersion(raiz);
    computador.nu_hd = milhar(sys::totalDiskBytes(raiz));
    computador.in_cd = sys::hasRemovableMedia(raiz) ? kSim : kNao;
    const sys::CpuFacts cpu = sys::cpuFacts(raiz);
    computador.tp_cpu = cpu.model.trimmed();
    computador.tp_clock = cpu.mhz < 0 ? QString() : QString::number(cpu.mhz);
    computador.in_impressora = (fontes.impressora ? fontes.impressora() : sys::hasPrinter()) ? kSim : kNao;
    computador.nu_mac = sys::macAddress(raiz);

    computador.tp_rede = tipoRede(sys::networkLinks(raiz));
    computador.in_internet = TestaConexaoTCP(enderecoTeste(fontes), 80, 1000, nullptr, 3)
                                 ? QStringLiteral("CONECTADA")
                                 : QStringLiteral("NÃO CONECTADA");

    computador.banco = IdentificaServidorBanco(raiz);
    computador.no_usu_comp = sys::userName();
    computador.data_atu = (fontes.hoje.isValid() ? fontes.hoje : QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy"));
}
