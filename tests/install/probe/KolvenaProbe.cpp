// A Qt plugin that watches a Kolvena program from inside, for the tests of
// the package: started with QT_PLUGIN_PATH naming the folder above
// "generic/", QT_QPA_GENERIC_PLUGINS=kolvenaprobe and KOLVENA_PROBE_OUT
// naming a writable folder, it notes every message box (and dismisses it),
// waits for the main window, notes what it shows, opens the About window
// from the menu, notes it, and closes the program. The notes go to
// KOLVENA_PROBE_OUT/report.txt, one "key=value" a line, and pictures of the
// windows beside them. The program itself knows nothing of it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGenericPlugin>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

class TProbe : public QObject {
public:
  TProbe() : FOut(qEnvironmentVariable("KOLVENA_PROBE_OUT")) {
    FTimer.setInterval(50);
    connect(&FTimer, &QTimer::timeout, this, [this] { Look(); });
    FTimer.start();
    // A program that never shows its window is noted too.
    QTimer::singleShot(30000, this, [this] {
      Note("timeout", "1");
      Finish();
    });
  }

private:
  void Note(const QString &Key, const QString &Value) {
    QString Line = Value;
    Line.replace('\n', "\\n");
    FReport += Key + "=" + Line + "\n";
  }

  void NoteWindow(const QString &Name, QWidget *Window) {
    Note(Name + "-title", Window->windowTitle());
    Note(Name + "-icon", Window->windowIcon().isNull() ? "none" : "set");
    Note(Name + "-width", QString::number(Window->frameGeometry().width()));
    Note(Name + "-height", QString::number(Window->frameGeometry().height()));
    const Qt::WindowFlags Flags = Window->windowFlags();
    Note(Name + "-dialog", (Flags & Qt::WindowType_Mask) == Qt::Dialog ? "yes" : "no");
    Note(Name + "-minimize", Flags & Qt::WindowMinimizeButtonHint ? "yes" : "no");
    Note(Name + "-maximize", Flags & Qt::WindowMaximizeButtonHint ? "yes" : "no");
    Window->grab().save(FOut + "/" + Name + ".png", "PNG");
  }

  QWidget *MainWindow() const {
    for (QWidget *W : QApplication::topLevelWidgets())
      if (W->isVisible() && !qobject_cast<QMessageBox *>(W) && !W->findChildren<QComboBox *>().isEmpty())
        return W;
    return nullptr;
  }

  void Look() {
    for (QWidget *W : QApplication::topLevelWidgets())
      if (auto *Box = qobject_cast<QMessageBox *>(W); Box && Box->isVisible()) {
        Note("message", Box->text());
        NoteWindow("message" + QString::number(++FMessages), Box);
        Box->button(QMessageBox::Ok) ? Box->button(QMessageBox::Ok)->click() : Box->accept();
        return;
      }
    QWidget *Main = MainWindow();
    if (!Main)
      return;
    if (FStep == 0) {
      // The clock shows the time from the first tick on.
      if (++FTicks < 25)
        return;
      NoteWindow("main", Main);
      for (QComboBox *Box : Main->findChildren<QComboBox *>())
        if (Box->isVisible()) {
          Note("categories", QString::number(Box->count()));
          Note("category", Box->currentText());
        }
      FStep = 1;
      // The About window's modal loop runs inside the menu's action.
      if (QMenuBar *Bar = Main->findChild<QMenuBar *>())
        if (Bar->actions().size() >= 2) {
          QAction *About = Bar->actions().at(1);
          QTimer::singleShot(0, About, [About] { About->trigger(); });
          return;
        }
      Note("about", "no menu item");
      Finish();
      return;
    }
    if (FStep == 1) {
      QWidget *About = QApplication::activeModalWidget();
      if (!About || !About->isVisible())
        return;
      NoteWindow("about", About);
      FStep = 2;
      About->close();
      return;
    }
    if (FStep == 2 && !QApplication::activeModalWidget())
      Finish();
  }

  void Finish() {
    FTimer.stop();
    QFile File(FOut + "/report.txt");
    if (File.open(QIODevice::WriteOnly | QIODevice::Truncate))
      File.write(FReport.toUtf8());
    File.close();
    if (QWidget *Main = MainWindow())
      Main->close(); // as the user closes it
    else
      QApplication::exit(0);
  }

  QString FOut;
  QString FReport;
  QTimer FTimer;
  int FMessages = 0;
  int FStep = 0;
  int FTicks = 0;
};

} // namespace

class TKolvenaProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "kolvenaprobe.json")

public:
  QObject *create(const QString &Key, const QString &) override {
    return Key.compare("kolvenaprobe", Qt::CaseInsensitive) == 0 ? new TProbe : nullptr;
  }
};

#include "KolvenaProbe.moc"
