#pragma once
#include <QHash>
#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace data {
class Dataset;
}

namespace ui {

// Keyboard commands of one window, taken before the focused box sees the key
// (so Ctrl+C or Ctrl+A act as commands even in a text box). Each runs as a
// command.
class KeyCommands : public QObject
{
    Q_OBJECT
public:
    explicit KeyCommands(QWidget *window);
    ~KeyCommands() override;

    void add(QKeyCombination key, std::function<void()> command);

    // The register keys acting on the dataset of the focused box or grid
    // (fallback when the focus is elsewhere): Ctrl+I insert, Ctrl+A edit,
    // Ctrl+S save, cancel (Ctrl+C or Ctrl+N), Ctrl+E delete without a question,
    // Ctrl+F1..F4 first, previous, next and last.
    void addDatasetKeys(data::Dataset *fallback, Qt::Key cancelKey = Qt::Key_C);
    data::Dataset *focusedDataset() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    QPointer<data::Dataset> m_fallback;
    QHash<int, std::function<void()>> m_commands; // by QKeyCombination::toCombined()
};

} // namespace ui
