#include "windows/account/qe_qrcode.h"

#include <gtest/gtest.h>
#include <qrencode.h>

#include "platform/files.h"
#include "windows/account/qe_accounttest_env.h"
#include "windows/account/qe_payforms.h"
#include "core/qe_session.h"
#include "testsupport/temp_dir.h"

namespace {

class QrCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage_ = std::make_unique<Tqe_Session>();
    qe_Session = stage_.get();
    stage_->Stage = 3;
    stage_->AccountName = "Player One";
    QRcodeManager = &manager_;
  }
  void TearDown() override {
    QRcodeManager = nullptr;
    qe_Session = nullptr;
    stage_.reset();
  }
  uint16_t PixelAt(const QrPictureStream& s, int x, int y) {
    plat::ByteReader r(s.Data);
    const uint32_t w = r.U32();
    r.Skip(4 + 4 + (static_cast<size_t>(y) * w + x) * 2);
    return r.U16();
  }

  testkit::AccountWindowsEnv env;
  std::unique_ptr<Tqe_Session> stage_;
  TQRcodeManager manager_;
};

TEST_F(QrCodeTest, AddressesByServerGroup) {
  EXPECT_EQ(LevelBand(0), 0);
  EXPECT_EQ(LevelBand(100), 1);
  EXPECT_EQ(LevelBand(350), 4);
  EXPECT_EQ(LevelBand(401), 0);
  EXPECT_EQ(TQRcodeManager::PaymentAddress(2, 0, "a b"), "https://pay.example.com/Pay/index/index/gsid/0/user/a%20b");
  EXPECT_EQ(TQRcodeManager::PaymentAddress(4, 401, "u"), "https://pay.example.com/Pay/Index/windex/gsid/401/user/u");
  EXPECT_EQ(TQRcodeManager::PaymentAddress(2, 7, "u"), "https://pay.example.com/RdPay/index/index/gsid/7/user/u");
  EXPECT_EQ(TQRcodeManager::PaymentAddress(4, 250, "u"), "https://pay.example.com/Kwpay/Index/windex/gsid/250/user/u");
  EXPECT_EQ(TQRcodeManager::PaymentAddress(2, 350, "u"), "");
  EXPECT_EQ(TQRcodeManager::PaymentAddress(2, 101, "中/"), "https://pay.example.com/Pay/index/index/gsid/101/user/%E4%B8%AD%2F");
  // The account as typed is percent-encoded into the address; no file is made from it.
  EXPECT_EQ(manager_.BuildAddresses(), 1);
  EXPECT_EQ(manager_.AlipayAddress, "https://pay.example.com/Pay/index/index/gsid/0/user/Player%20One");
  stage_->Stage = 1;
  EXPECT_EQ(manager_.BuildAddresses(), 0);
  EXPECT_EQ(manager_.WriteBitmaps(), 0);
}

TEST_F(QrCodeTest, ServerGroupFourGivesNoPicture) {
  env.role.stageValue = 350;
  manager_.RoleDataArrived(kSwitchAlipay);
  EXPECT_EQ(manager_.AlipayAddress, "");
  EXPECT_EQ(manager_.Loaded, 0);
  EXPECT_EQ(manager_.PictureIndexOf(2), 0);
  EXPECT_EQ(qe_QrPictureStreams[0], nullptr);
}

TEST_F(QrCodeTest, PictureIsTheSymbolModuleForModuleInRgb565) {
  env.role.stageValue = 5;
  manager_.RoleDataArrived(kSwitchAlipay | kSwitchWeChat);
  ASSERT_EQ(manager_.Loaded, 1);
  ASSERT_EQ(qe_QrPictureStreams[0], manager_.AlipayPicture.get());
  std::unique_ptr<QRcode, void (*)(QRcode*)> ref(
      QRcode_encodeString(manager_.AlipayAddress.c_str(), 1, QR_ECLEVEL_L, QR_MODE_8, 1), QRcode_free);
  ASSERT_NE(ref, nullptr);
  const int w = ref->width;
  const int side = (w + 4) * 4;
  EXPECT_EQ(manager_.AlipayWidth, side);
  EXPECT_EQ(manager_.AlipayHeight, side);
  const QrPictureStream& s = *manager_.AlipayPicture;
  ASSERT_EQ(s.Data.size(), 12u + static_cast<size_t>(side) * side * 2);
  EXPECT_EQ(s.Position, 0u);
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < w; ++j) {
      const bool dark = ref->data[i * w + j] & 1;
      const int x = (j + 2) * 4, y = (i + 2) * 4;
      ASSERT_EQ(PixelAt(s, x, y), dark ? 0x0000 : 0xFFFF) << i << "," << j;
      ASSERT_EQ(PixelAt(s, x + 3, y + 3), dark ? 0x0000 : 0xFFFF);
    }
  EXPECT_EQ(PixelAt(s, 0, 0), 0xFFFF);
  EXPECT_EQ(PixelAt(s, side - 1, side - 1), 0xFFFF);
  // A later address that cannot be encoded leaves no picture of the old one.
  env.role.stageValue = 350;
  manager_.RoleDataArrived(kSwitchAlipay);
  EXPECT_EQ(manager_.PictureIndexOf(2), 0);
  EXPECT_EQ(qe_QrPictureStreams[0], nullptr);
  manager_.DeleteFiles();
  EXPECT_EQ(qe_QrPictureStreams[1], nullptr);
}

TEST_F(QrCodeTest, FrontEndWritesA24BitBmpAndRefusesBadSettings) {
  testkit::TempDir dir;
  const std::string file = (dir.Path() / "code.bmp").string();
  MakeQrBitmap("hello", file, 2, 4, 0, 1, 0, 0, 1, 0, 0xFFFFFF);
  std::string bmp;
  ASSERT_TRUE(plat::ReadWholeFile(file, bmp));
  plat::ByteReader r(bmp);
  EXPECT_EQ(r.U16(), 0x4D42u);
  r.Skip(16);
  const uint32_t width = r.U32(), height = r.U32();
  r.Skip(2);
  EXPECT_EQ(r.U16(), 24u);
  EXPECT_EQ(width, (21u + 4) * 4);  // "hello" fits version 1 (21 modules)
  EXPECT_EQ(height, width);
  EXPECT_EQ(bmp.size(), 54u + ((width * 3 + 3) & ~3u) * height);
  // Structured: one file per symbol, numbered from 1.
  MakeQrBitmap(std::string(200, 'x'), file, 2, 2, 1, 1, 1, 0, 1, 0, 0xFFFFFF);
  EXPECT_TRUE(plat::FileExists(dir.Path() / "code-01.bmp"));
  EXPECT_THROW(MakeQrPicture("", 2, 4, 0, 0, 1, 0, 0xFFFFFF), EQrError);
  EXPECT_THROW(MakeQrPicture("x", -1, 4, 0, 0, 1, 0, 0xFFFFFF), EQrError);
  EXPECT_THROW(MakeQrPicture("x", 2, 0, 0, 0, 1, 0, 0xFFFFFF), EQrError);
  EXPECT_THROW(MakeQrPicture("x", 2, 4, 0, 9, 1, 0, 0xFFFFFF), EQrError);
}

TEST_F(QrCodeTest, ChoiceAndPaymentWindows) {
  ShowSelectRechargeForm();
  qe_SelectRechargeForm->AlipayClick();
  qe_SelectRechargeForm->WeChatClick();
  EXPECT_EQ(env.Notices(), (std::vector<std::string>{"支付宝充值功能暂时未开放", "微信充值功能暂时未开放"}));
  EXPECT_EQ(qe_PhoneRechargeForm, nullptr);
  env.role.paymentQrSwitch = kSwitchWeChat;
  qe_SelectRechargeForm->WeChatClick();
  ASSERT_NE(qe_PhoneRechargeForm, nullptr);
  EXPECT_EQ(qe_PhoneRechargeForm->Channel, 4);
  qe_SelectRechargeForm->PointCardClick();
  EXPECT_NE(qe_UsePointCardForm, nullptr);
  // Refresh twice within 5000 ms: one query, one notice.
  PaymentWatches() = TPaymentWatches{};
  qe_PhoneRechargeForm->RefreshClick();
  env.ui.Advance(100);
  qe_PhoneRechargeForm->RefreshClick();
  EXPECT_EQ(env.Sent().size(), 1u);
  EXPECT_EQ(env.Notices(), std::vector<std::string>{"还未到刷新时间"});
  // The channel's picture is drawn opaque at window (79, 48).
  manager_.WeChatPicture = std::make_unique<QrPictureStream>();
  env.ui.pictures.Add("other", 1, 1, 1);  // index 0 stands for no picture
  manager_.WeChatPictureIndex = env.ui.pictures.Add("qr", 10, 10, 0x1234);
  env.ui.pictures.draws.clear();
  Tqe_PhoneRechargeForm* w = qe_PhoneRechargeForm;
  w->Paint();
  bool drawn = false;
  for (const auto& d : env.ui.pictures.draws)
    if (d.index == manager_.WeChatPictureIndex && d.x == w->Left + 79 && d.y == w->Top + 48 && !d.transparent)
      drawn = true;
  EXPECT_TRUE(drawn);
  w->CloseClick();
  EXPECT_EQ(qe_PhoneRechargeForm, nullptr);
}

}  // namespace
