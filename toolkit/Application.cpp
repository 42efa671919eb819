#include "toolkit/Application.h"

#include "rtl/Beep.h"
#include "rtl/CodePage1250.h"
#include "rtl/Exceptions.h"
#include "rtl/TextCase.h"
#include "toolkit/Accessible.h"
#include "toolkit/DeferredIcon.h"
#include "toolkit/DeferredIconStyle.h"
#include "toolkit/ExeName.h"
#include "toolkit/Form.h"
#include "toolkit/MessageBox.h"
#include "toolkit/RegionalSettings.h"
#include "toolkit/Text.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPixmap>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>

TApplication *Application = nullptr;

namespace {

// The message of the exception being handled (Windows-1250); none for the
// silent EAbort.
std::optional<std::string> CurrentExceptionMessage() {
  try {
    throw;
  } catch (const EAbort &) {
    return std::nullopt; // silent by design
  } catch (const Exception &E) {
    return E.Message();
  } catch (const std::exception &E) {
    return std::string(E.what());
  } catch (...) {
    return std::string("Unknown exception");
  }
}

void ReportCurrentException() {
  if (Application) {
    Application->HandleException();
    return;
  }
  // No application to show it: the console is the only witness.
  if (const std::optional<std::string> Message = CurrentExceptionMessage())
    std::fprintf(stderr, "%s\n", Win1250ToUtf8(*Message).c_str());
}

// Qt's application with a last line of defence: an exception that got into
// Qt's own code is reported rather than ending the program. The layer's
// handlers never let one get that far (CallGuarded).
class TQtApplication final : public QApplication {
public:
  TQtApplication(int &argc, char **argv) : QApplication(argc, argv) {}

  bool notify(QObject *Receiver, QEvent *Event) override {
    try {
      return QApplication::notify(Receiver, Event);
    } catch (...) {
      ReportCurrentException();
      return false;
    }
  }

protected:
  bool event(QEvent *Event) override {
    const bool Handled = QApplication::event(Event);
    if (Event->type() == QEvent::LocaleChange && Application)
      Application->UpdateFormatSettings();
    return Handled;
  }
};

// The width and height in a PNG image's header; invalid for what is no PNG.
QSize PngSize(std::string_view Image) {
  static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (Image.size() < 24 || std::memcmp(Image.data(), Signature, sizeof Signature) != 0)
    return {};
  const auto BigEndian = [&](size_t At) {
    uint32_t V = 0;
    for (size_t K = 0; K < 4; ++K)
      V = V << 8 | static_cast<unsigned char>(Image[At + K]);
    return V;
  };
  const uint32_t Width = BigEndian(16), Height = BigEndian(20);
  if (Width == 0 || Height == 0 || Width > 1u << 15 || Height > 1u << 15)
    return {};
  return {static_cast<int>(Width), static_cast<int>(Height)};
}

} // namespace

void CallGuarded(const std::function<void()> &Body) {
  try {
    Body();
  } catch (...) {
    ReportCurrentException();
  }
}

void CallEvent(const TNotifyEvent &Event, TObject *Sender) {
  if (Event)
    CallGuarded([&] { Event(Sender); });
}

std::string ExceptionReportText(std::string Message) {
  if (!Message.empty() && static_cast<unsigned char>(Message.back()) > static_cast<unsigned char>('.'))
    Message += '.';
  return Message;
}

std::string TitleFromExeName(std::string_view Path) {
  std::string_view Name = Path.substr(Path.rfind('/') + 1); // npos + 1 is 0
  const size_t Dot = Name.rfind('.');
  if (Dot != std::string_view::npos)
    Name = Name.substr(0, Dot);
  // The file system spells names in its own encoding; the title is text.
  std::string Title = AnsiLowerCase(FromQt(QFile::decodeName(QByteArray(Name.data(), static_cast<qsizetype>(Name.size())))));
  if (!Title.empty())
    Title[0] = UpperCase1250(Title[0]);
  return Title;
}

TApplication::TApplication(int &argc, char **argv) : TComponent(nullptr) {
  FQt = std::make_unique<TQtApplication>(argc, argv);
  InstallAccessibleFactory();
  // Qt set the C library's locale from the environment; number text must
  // not depend on it.
  std::setlocale(LC_NUMERIC, "C");
  FQt->setQuitOnLastWindowClosed(false); // the main form decides
  QApplication::setStyle(new TDeferredIconStyle); // owned by Qt's application
  Application = this;
  // A window without a caption of its own shows the title.
  FQt->setApplicationName(ToQt(Title()));
  FPreviousBeepSink = SetBeepSink([](int) { QApplication::beep(); });
  FFormatSettings = ReadRegionalSettings();
}

TApplication::~TApplication() {
  DestroyComponents(); // the forms, while Qt is still there
  SetBeepSink(std::move(FPreviousBeepSink));
  if (Application == this)
    Application = nullptr;
  FQt.reset();
}

void TApplication::FinishCreation(TForm *Form) { Form->AfterConstruction(); }

void TApplication::Run() {
  if (FMainForm && !FTerminated)
    FMainForm->Show();
  while (!FTerminated)
    QApplication::exec();
  FTerminated = false; // the run is over; another may follow
}

void TApplication::Terminate() {
  FTerminated = true;
  QApplication::quit(); // ends the modal loops as well
}


void TApplication::SetIcon(const std::vector<std::string_view> &PngImages) {
  // The sizes come from each image's header, so that the images are decoded
  // only when a window first shows the icon.
  QList<QSize> Sizes;
  for (std::string_view Image : PngImages)
    if (const QSize Size = PngSize(Image); Size.isValid())
      Sizes.push_back(Size);
  if (Sizes.isEmpty()) {
    QApplication::setWindowIcon(QIcon());
    return;
  }
  QApplication::setWindowIcon(DeferredIcon(
      [PngImages] {
        QIcon Icon;
        for (std::string_view Image : PngImages) {
          QPixmap Picture;
          if (Picture.loadFromData(reinterpret_cast<const uchar *>(Image.data()), static_cast<uint>(Image.size()),
                                   "PNG"))
            Icon.addPixmap(Picture);
        }
        return Icon;
      },
      Sizes));
}

void TApplication::SetDesktopEntry(const std::string &Name) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(Name));
}

std::string TApplication::Title() const { return TitleFromExeName(ExeName()); }

void TApplication::ShowException(const std::string &Message) {
  MessageBox(ExceptionReportText(Message), Title(), MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException() {
  if (const std::optional<std::string> Message = CurrentExceptionMessage())
    ShowException(*Message);
}

void TApplication::UpdateFormatSettings() {
  FFormatSettings = ReadRegionalSettings();
  CallEvent(OnSettingChange, this);
}

void TApplication::FormActivated(TForm *Form) {
  if (FActiveForm == Form)
    return;
  FActiveForm = Form;
  CallEvent(Form->OnActivate, Form);
}

void TApplication::FormHidden(TForm *Form) {
  if (FActiveForm == Form)
    FActiveForm = nullptr;
}

void TApplication::FormDestroyed(TForm *Form) {
  FormHidden(Form);
  if (FMainForm == Form)
    FMainForm = nullptr;
}
