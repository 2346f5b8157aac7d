#include "foundation/workstation_inventory.h"

#include "platform/sys/workstation_test_port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void put(const QTemporaryDir& root, const QString& relative, const QByteArray& content) {
    const QString full = root.filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

bool matches(const char* pattern, const QString& text) {
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}

}  // namespace

TEST(Inventory, FormataMilhar) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},          {"   ", "   "},         {"7", "7"},
        {"999", "999"},    {"1000", "1.000"},      {"123456", "123.456"},
        {"1234567", "1.234.567"}, {"1000204886016", "1.000.204.886.016"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormataMilhar(c.in), QString(c.out)) << c.in;
}

TEST(Inventory, CompletaEnderecoIP) {
    const auto octets = [](const QString& a) { return a.split('.'); };
    for (int round = 0; round < 50; ++round) {
        for (int modo = 1; modo <= 4; ++modo) {
            const QStringList o = octets(CompletaEnderecoIP("200.10.30.40", modo));
            ASSERT_EQ(o.size(), 4);
            const QStringList kept = QStringList({"200", "10", "30", "40"}).mid(0, modo - 1);
            EXPECT_EQ(o.mid(0, modo - 1), kept) << modo;
            for (int i = modo - 1; i < 4; ++i) {
                const int v = o[i].toInt();
                EXPECT_TRUE(v >= 1 && v <= 254) << o[i].toStdString();
            }
        }
    }
    EXPECT_EQ(CompletaEnderecoIP("200.10.30.40", 0), "200.10.30.40");
    EXPECT_EQ(CompletaEnderecoIP("200.10.30.40", 5), "200.10.30.40");
    EXPECT_EQ(CompletaEnderecoIP("servidor", 3), "servidor");
}

TEST(Inventory, TestaConexaoTCP) {
    LocalPort port;
    QString erro = "intacto";
    EXPECT_TRUE(TestaConexaoTCP("127.0.0.1", port.port(), 1000, &erro));
    EXPECT_EQ(erro, "intacto");

    // A refusal is an answer: reachable, with the step and error number.
    port.close();
    const quint16 closed = port.port();
    EXPECT_TRUE(TestaConexaoTCP("127.0.0.1", closed, 1000, &erro));
    EXPECT_EQ(erro, "Connect - Error no.111");
    EXPECT_TRUE(TestaConexaoTCP("127.0.0.1", closed, 1000, nullptr, 3));  // 127.0.x.y: loopback too

    // No usable address is no answer at all.
    EXPECT_FALSE(TestaConexaoTCP("não é endereço", 80, 1000, &erro));
    EXPECT_EQ(erro, "Connect - Error no.22");
    EXPECT_FALSE(TestaConexaoTCP("127.0.0.1", 70000, 1000));
}

TEST(Inventory, FieldsFromTheMachinesFiles) {
    QTemporaryDir root;
    put(root, "etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)|extra\"\n");
    put(root, "proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    put(root, "proc/meminfo", "MemTotal:       16318452 kB\n");
    put(root, "sys/block/vda/size", "1953525168\n");
    put(root, "sys/block/vda/removable", "0\n");
    put(root, "sys/block/vda/device/vendor", "x\n");
    put(root, "sys/block/sr0/size", "0\n");
    put(root, "sys/block/sr0/removable", "1\n");
    put(root, "sys/block/sr0/device/vendor", "x\n");
    put(root, "proc/cpuinfo", "processor\t: 0\nmodel name\t: AMD EPYC 7B13 \ncpu MHz\t\t: 2450.000\n\n");
    put(root, "sys/class/net/lo/type", "772\n");
    put(root, "sys/class/net/lo/address", "00:00:00:00:00:00\n");
    put(root, "sys/class/net/eth0/type", "1\n");
    put(root, "sys/class/net/eth0/operstate", "up\n");
    put(root, "sys/class/net/eth0/address", "02:fc:00:00:00:01\n");
    put(root, "sys/class/net/eth0/device/vendor", "x\n");
    put(root, "proc/812/comm", "firebird\n");

    FontesInventario fontes;
    fontes.raiz = root.path();
    fontes.enderecoTesteInternet = "127.0.0.1";
    fontes.impressora = [] { return true; };
    fontes.hoje = QDate(2014, 8, 22);
    TComputador c;
    c.nu_arq_atua_viaweb = "7";  // every field is emptied first
    ObtemDadosComputador(c, fontes);

    EXPECT_FALSE(c.no_computador.isEmpty());
    EXPECT_EQ(c.no_sist_oper, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(c.nu_serv_pack, "0.0");
    EXPECT_EQ(c.nu_memoria, "16.318.452");
    EXPECT_EQ(c.nu_versao, "6.1.0");
    EXPECT_EQ(c.nu_hd, "1.000.204.886.016");
    EXPECT_EQ(c.in_cd, "SIM");
    EXPECT_EQ(c.tp_cpu, "AMD EPYC 7B13");
    EXPECT_EQ(c.tp_clock, "2450");
    EXPECT_EQ(c.in_impressora, "SIM");
    EXPECT_EQ(c.tp_rede, "LAN");
    EXPECT_EQ(c.in_internet, "CONECTADA");
    EXPECT_FALSE(c.no_usu_comp.isEmpty());
    EXPECT_EQ(c.nu_mac, "02:FC:00:00:00:01");
    EXPECT_EQ(c.banco, "F");
    EXPECT_EQ(c.nu_arq_atua_viaweb, "");
    EXPECT_EQ(c.texto_17, "");
    EXPECT_EQ(c.data_atu, "22/08/2014");
}

TEST(Inventory, NothingReadableLeavesTheFieldsEmpty) {
    QTemporaryDir root;
    FontesInventario fontes;
    fontes.raiz = root.path();
    fontes.enderecoTesteInternet = "não é endereço";  // the test cannot even start
    fontes.impressora = [] { return false; };
    TComputador c;
    ObtemDadosComputador(c, fontes);
    EXPECT_EQ(c.no_sist_oper, "");
    EXPECT_EQ(c.nu_memoria, "");
    EXPECT_EQ(c.nu_hd, "");
    EXPECT_EQ(c.in_cd, "NÃO");
    EXPECT_EQ(c.tp_cpu, "");
    EXPECT_EQ(c.tp_clock, "");
    EXPECT_EQ(c.in_impressora, "NÃO");
    EXPECT_EQ(c.tp_rede, "");
    EXPECT_EQ(c.in_internet, "NÃO CONECTADA");
    EXPECT_EQ(c.nu_mac, "");
    EXPECT_EQ(c.banco, "I");
}

TEST(Inventory, ReachabilityAddressFromTheSettings) {
    QTemporaryDir home;
    put(home, "GKUVE.INI", "[Web]\r\nEnderecoTesteInternet=nenhum.endereco\r\n");
    qputenv("GKUVE_HOME", home.path().toUtf8());
    QTemporaryDir root;
    FontesInventario fontes;
    fontes.raiz = root.path();
    fontes.impressora = [] { return false; };
    TComputador c;
    ObtemDadosComputador(c, fontes);
    qunsetenv("GKUVE_HOME");
    EXPECT_EQ(c.in_internet, "NÃO CONECTADA");  // the address of the settings, which cannot be reached
}

TEST(Inventory, ThisMachineTwice) {
    FontesInventario fontes;
    fontes.enderecoTesteInternet = "127.0.0.1";  // refuses at once
    TComputador a, b;
    ObtemDadosComputador(a, fontes);
    ObtemDadosComputador(b, fontes);
    // Whether a database server runs may change between the calls (other
    // tests start one); everything else describes the same machine.
    b.banco = a.banco;
    if (a.data_atu == b.data_atu) {  // not across midnight
        EXPECT_EQ(a, b);
    }

    EXPECT_FALSE(a.no_computador.isEmpty());
    EXPECT_FALSE(a.no_sist_oper.isEmpty());
    EXPECT_TRUE(matches("^[0-9]+(\\.[0-9]+)*$", a.nu_versao)) << a.nu_versao.toStdString();
    EXPECT_TRUE(matches("^[0-9]{1,3}(\\.[0-9]{3})*$", a.nu_memoria)) << a.nu_memoria.toStdString();
    EXPECT_TRUE(a.nu_hd.isEmpty() || matches("^[0-9]{1,3}(\\.[0-9]{3})*$", a.nu_hd)) << a.nu_hd.toStdString();
    EXPECT_TRUE(a.in_cd == "SIM" || a.in_cd == "NÃO");
    EXPECT_TRUE(a.tp_clock.isEmpty() || matches("^[0-9]+$", a.tp_clock));
    EXPECT_TRUE(a.in_impressora == "SIM" || a.in_impressora == "NÃO");
    EXPECT_TRUE(QStringList({"", "LAN", "WAN", "LAN/WAN"}).contains(a.tp_rede)) << a.tp_rede.toStdString();
    EXPECT_EQ(a.in_internet, "CONECTADA");
    EXPECT_TRUE(a.nu_mac.isEmpty() || matches("^([0-9A-F]{2}:)+[0-9A-F]{2}$", a.nu_mac));
    EXPECT_TRUE(a.banco == "F" || a.banco == "I");
    EXPECT_FALSE(a.no_usu_comp.isEmpty());
    EXPECT_TRUE(matches("^[0-3][0-9]/[01][0-9]/[0-9]{4}$", a.data_atu));
}
