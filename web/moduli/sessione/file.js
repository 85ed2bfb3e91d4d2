// Files the page hands to the student: a download, named with the date and
// time it was made.

// "AAAA-MM-GG-hhmm", in local time.
export function quando(d = new Date()) {
  const due = (n) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${due(d.getMonth() + 1)}-${due(d.getDate())}-${due(d.getHours())}${due(d.getMinutes())}`;
}

// Saves `dati` (a Blob) as file `nome`, as the browser saves a download.
export function scarica(nome, dati) {
  const indirizzo = URL.createObjectURL(dati);
  const a = document.createElement("a");
  a.href = indirizzo;
  a.download = nome;
  // A browser that cannot save downloads opens the file apart, rather
  // than in place of the page and its session.
  a.target = "_blank";
  a.rel = "noopener";
  a.hidden = true;
  document.body.appendChild(a);
  a.click();
  a.remove();
  // Some browsers read the file only after the click has returned.
  setTimeout(() => URL.revokeObjectURL(indirizzo), 60000);
}
