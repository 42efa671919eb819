// The windows that ask nothing of a window manager's extras: the message
// box is a dialog with a title and a close button only, at least as wide as
// its title needs; both it and the forms carry the application's icon.
#include "ToolkitTestSupport.h"

#include "rtl/CodePage1250.h"
#include "toolkit/Form.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TitleBar.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Png(int Size) {
  QImage Image(Size, Size, QImage::Format_ARGB32);
  Image.fill(Qt::blue);
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  Image.save(&Buffer, "PNG");
  return Bytes.toStdString();
}

struct TSeenBox {
  bool Seen = false;
  Qt::WindowFlags Flags;
  int Width = 0;
  bool Icon = false;
  QString Title;
};

// Shows a real message box and notes what it is like before pressing OK.
TSeenBox ShowAndLook(const std::string &Text, const std::string &Caption) {
  const TMessageBoxService Previous = SetMessageBoxService({});
  TSeenBox Seen;
  QTimer Look;
  QObject::connect(&Look, &QTimer::timeout, [&] {
    auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!Box || !Box->isVisible())
      return;
    Seen = {true, Box->windowFlags(), Box->frameGeometry().width(), !Box->windowIcon().isNull(), Box->windowTitle()};
    Box->button(QMessageBox::Ok)->click();
  });
  Look.start(10);
  EXPECT_EQ(MessageBox(Text, Caption, MB_OK | MB_ICONSTOP), IDOK);
  SetMessageBoxService(Previous);
  return Seen;
}

} // namespace

TEST(DialogTest, TheMessageBoxIsADialogWithoutMinimiseOrMaximiseAndWideEnoughForItsTitle) {
  TApplication &App = TestApplication();
  const std::string Small = Png(16), Large = Png(32);
  App.SetIcon({Small, Large, std::string("no image")});
  for (const char *Caption : {"Kolvena", "A title much wider than the short message below it"}) {
    SCOPED_TRACE(Caption);
    const TSeenBox Box = ShowAndLook("Bad format !", Caption);
    ASSERT_TRUE(Box.Seen);
    EXPECT_EQ(Box.Title, Caption);
    EXPECT_EQ(Box.Flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(Box.Flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(Box.Flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Box.Flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(Box.Flags & Qt::WindowTitleHint);
    EXPECT_GE(Box.Width, TitleBarWidth(Caption));
    EXPECT_TRUE(Box.Icon);
  }
  // The icon holds the sizes given, and nothing for what was no image.
  EXPECT_EQ(QApplication::windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
  TTestForm Form;
  EXPECT_FALSE(Form.Widget()->windowIcon().isNull());
  App.SetIcon({});
  EXPECT_TRUE(QApplication::windowIcon().isNull());
}

TEST(DialogTest, ADialogFormHasATitleAndACloseButtonOnly) {
  TestApplication();
  TTestForm Form;
  Form.SetBorderStyle(bsDialog);
  const Qt::WindowFlags Flags = Form.Widget()->windowFlags();
  EXPECT_EQ(Flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(Flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(Flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(Flags & Qt::WindowCloseButtonHint);
}
