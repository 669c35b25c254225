// The SNMPv3 session against Net-SNMP's snmpd: the library, as we start it,
// leaves the host process's world alone (no configuration, MIB or certificate
// file opened, nothing written, nothing on standard error), and refusals of the
// library itself come back as our codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "snmp/dispatch/session_dispatcher.h"
#include "snmp/v3/v3_library.h"
#include "snmp/v3/v3_request_session.h"
#include "snmp/smi/smi_factory.h"
#include "support/lab.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

const char* const kUser = "watcher:SHA:auth-phrase-17:AES:priv-phrase-23";

QelPtr<IQesSnmpV3Target> user_target(const std::string& address, const char* priv_pass) {
  QelPtr<IQesSnmpV3Target> t(qes_create_snmpv3_target());
  t->set_version(session::kSnmpVersion3);
  t->set_timeout(1000);
  t->set_retries(1);
  t->set_address(qel_create_network_address_with_protocol(address.c_str(),
                                                           IQelNetworkAddress::kProtocolIpv4, 161));
  EXPECT_EQ(t->set_security_name("watcher"), kOk);
  t->set_security_level(2);
  t->set_auth_protocol(2);
  t->set_priv_protocol(2);
  EXPECT_EQ(t->set_auth_passphrase("auth-phrase-17"), kOk);
  EXPECT_EQ(t->set_priv_passphrase(priv_pass), kOk);
  return t;
}

PduPtr sys_object_id_get() {
  PduPtr pdu(qes_create_pdu());
  pdu->set_type(0);
  EXPECT_EQ(pdu->append_new(create_oid_from_text("1.3.6.1.2.1.1.2.0"), create_smi_value(kSmiNull)), kOk);
  return pdu;
}

std::string first_value_text(const IQesPdu* pdu) {
  const IQesVarBind* b = pdu->var_bind_list() ? pdu->var_bind_list()->at(0) : nullptr;
  if (!b || !b->value()) return "<none>";
  BufferPtr text(b->value()->to_text());
  return text ? text->c_str() : "<none>";
}

// Sets an environment variable for the scope and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

class V3SessionAgent : public ::testing::Test {
 protected:
  void SetUp() override {
    ORV_REQUIRE_LAB(true, {"snmpd"});
    address_ = test::free_loopback_address();
    agent_ = std::make_unique<test::SnmpdAgent>(test::SnmpdOptions{
        .addresses = {address_}, .sysobjectid = "1.3.6.1.4.1.9999.42", .v3users = {kUser}});
  }
  std::string address_;
  std::unique_ptr<test::SnmpdAgent> agent_;
};

TEST_F(V3SessionAgent, LibraryReadsWritesAndPrintsNothingOfTheHost) {
  // The library reads its environment once, when it starts: a process of
  // its own, where this is the first SNMPv3 request, runs the check.
  if (session::v3_library_started()) {
    ScopedEnv child("ORV_V3_ISOLATION_CHILD", "1");
    test::RunResult r = test::run(
        {"/proc/self/exe", "--gtest_filter=V3SessionAgent.LibraryReadsWritesAndPrintsNothingOfTheHost"},
        120000);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
    return;
  }
  const fs::path root = fs::temp_directory_path() / ("orv-v3-isolation-" + std::to_string(getpid()));
  fs::remove_all(root);
  const fs::path home = root / "home", conf = root / "conf", persist = root / "persist",
                 mibs = root / "mibs";
  // Certificate folders too, a private key among their files.
  const fs::path ca = home / ".snmp/tls/ca-certs", key = home / ".snmp/tls/private", cert = conf / "tls/certs";
  for (const fs::path& d : {ca, key, cert, persist, mibs}) fs::create_directories(d);
  for (const fs::path& d : {ca, key, cert}) std::ofstream(d / "host.pem") << "-----BEGIN PRIVATE KEY-----\n";
  // Files the library would open if it read configuration or loaded MIBs.
  for (const fs::path& f : {home / ".snmp" / "snmp.conf", conf / "snmp.conf", mibs / "SNMPv2-MIB.txt"}) {
    std::ofstream(f) << "# read by nobody\n";
  }
  chmod(persist.c_str(), 0555);
  ScopedEnv env_home("HOME", home.string());
  ScopedEnv env_conf("SNMPCONFPATH", conf.string());
  ScopedEnv env_persist("SNMP_PERSISTENT_DIR", persist.string());
  ScopedEnv env_mibdirs("MIBDIRS", mibs.string());
  ScopedEnv env_mibfiles("MIBFILES", (mibs / "SNMPv2-MIB.txt").string());

  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  for (const fs::path& d : {home, home / ".snmp", conf, persist, mibs, ca, key, cert}) {
    ASSERT_GE(inotify_add_watch(watch, d.c_str(), IN_OPEN | IN_CREATE | IN_MODIFY | IN_MOVED_TO), 0);
  }
  // Standard error into a file for the request's duration.
  const fs::path err_file = root / "stderr";
  fflush(stderr);
  const int saved_err = dup(2);
  const int err_fd = open(err_file.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  dup2(err_fd, 2);

  auto target = user_target(address_, "priv-phrase-23");
  PduPtr pdu = sys_object_id_get();
  v3RequestSession session;
  const Result rc = session.send_sync(pdu.get(), target.get());

  fflush(stderr);
  dup2(saved_err, 2);
  close(saved_err);
  close(err_fd);
  ASSERT_EQ(rc, kOk);
  EXPECT_EQ(first_value_text(pdu.get()), "1.3.6.1.4.1.9999.42");

  char events[4096];
  std::string touched;
  for (ssize_t n; (n = read(watch, events, sizeof(events))) > 0;) {
    for (char* p = events; p < events + n;) {
      auto* e = reinterpret_cast<inotify_event*>(p);
      touched += std::string(e->len ? e->name : ".") + " mask=" + std::to_string(e->mask) + "\n";
      p += sizeof(inotify_event) + e->len;
    }
  }
  close(watch);
  EXPECT_EQ(touched, "");
  EXPECT_EQ(fs::file_size(err_file), 0u);
  EXPECT_TRUE(fs::is_empty(persist));
  EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1);
  EXPECT_EQ(session::v3_library_users(), 0);
  EXPECT_TRUE(session::v3_library_started());
  chmod(persist.c_str(), 0755);
  fs::remove_all(root);
}

TEST_F(V3SessionAgent, AuthPrivWithoutPrivacyKeyIsTheLibrarysRefusalNotACrash) {
  auto target = user_target(address_, "");
  PduPtr pdu = sys_object_id_get();
  SessionDispatcherPtr dispatcher(qes_create_session_dispatcher());
  const Result rc = dispatcher->send_sync(pdu.get(), target.get());
  // The library refuses to encrypt without a key: an argument or security
  // failure, never success and never an unclassified library error.
  EXPECT_TRUE(rc == kErrInvalidArg || rc == kErrSecurity) << rc;
}

}  // namespace
}  // namespace orv
