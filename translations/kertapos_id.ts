<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID">
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Buka</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ya</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Tidak</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Terapkan</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Atur Ulang</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Bantuan</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Buang</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Lihat di:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Maju</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Maju</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Folder Induk</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Ke folder induk</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Buat Folder Baru</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Buat folder baru</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Tampilan Daftar</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Ganti ke tampilan daftar</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Tampilan Rinci</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Ganti ke tampilan rinci</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Panel Samping</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Daftar tempat dan penanda</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Berkas</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Jenis berkas:</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Buka</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nama berkas:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Buka</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Pilih</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Semua Berkas (*)</translation>
    </message>
    <message>
        <source>Show </source>
        <translation>Tampilkan </translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Ganti Nama</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Hapus</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Tampilkan berkas &amp;tersembunyi</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>Folder &amp;Baru</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Berkas %1</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Simpan</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Simpan Sebagai</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Folder Baru</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Cari Folder</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Berkas</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Folder Berkas</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Tidak diketahui</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Komputer</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 sudah ada.
Timpa?</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
Berkas tidak ditemukan.
Periksa lagi nama berkasnya.</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Folder tidak ditemukan.
Periksa lagi nama foldernya.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete '%1'?</source>
        <translation>Yakin menghapus '%1'?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Folder tidak dapat dihapus.</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Tempat Terakhir</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Computer</source>
        <translation>Komputer</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nama</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Ukuran</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Tanggal Diubah</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Komputer</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>All other platforms</comment>
        <translation>Jenis</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>Print</source>
        <translation>Cetak</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Semua Halaman</translation>
    </message>
    <message>
        <source>Odd Pages</source>
        <translation>Halaman Ganjil</translation>
    </message>
    <message>
        <source>Even Pages</source>
        <translation>Halaman Genap</translation>
    </message>
    <message>
        <source>&amp;Options &gt;&gt;</source>
        <translation>&amp;Pilihan &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Options &lt;&lt;</source>
        <translation>&amp;Pilihan &lt;&lt;</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Cetak</translation>
    </message>
    <message>
        <source>Print to File (PDF)</source>
        <translation>Cetak ke Berkas (PDF)</translation>
    </message>
    <message>
        <source>Local file</source>
        <translation>Berkas lokal</translation>
    </message>
    <message>
        <source>Write PDF file</source>
        <translation>Tulis berkas PDF</translation>
    </message>
    <message>
        <source>Print To File ...</source>
        <translation>Cetak ke Berkas ...</translation>
    </message>
    <message>
        <source>Left to Right, Top to Bottom</source>
        <translation>Kiri ke Kanan, Atas ke Bawah</translation>
    </message>
    <message>
        <source>Left to Right, Bottom to Top</source>
        <translation>Kiri ke Kanan, Bawah ke Atas</translation>
    </message>
    <message>
        <source>Right to Left, Bottom to Top</source>
        <translation>Kanan ke Kiri, Bawah ke Atas</translation>
    </message>
    <message>
        <source>Right to Left, Top to Bottom</source>
        <translation>Kanan ke Kiri, Atas ke Bawah</translation>
    </message>
    <message>
        <source>Bottom to Top, Left to Right</source>
        <translation>Bawah ke Atas, Kiri ke Kanan</translation>
    </message>
    <message>
        <source>Bottom to Top, Right to Left</source>
        <translation>Bawah ke Atas, Kanan ke Kiri</translation>
    </message>
    <message>
        <source>Top to Bottom, Left to Right</source>
        <translation>Atas ke Bawah, Kiri ke Kanan</translation>
    </message>
    <message>
        <source>Top to Bottom, Right to Left</source>
        <translation>Atas ke Bawah, Kanan ke Kiri</translation>
    </message>
    <message>
        <source>Print selection</source>
        <translation>Cetak pilihan</translation>
    </message>
    <message>
        <source>Print current page</source>
        <translation>Cetak halaman ini</translation>
    </message>
    <message>
        <source>Print range</source>
        <translation>Rentang cetak</translation>
    </message>
    <message>
        <source>%1 is a directory.
Please choose a different file name.</source>
        <translation>%1 adalah folder.
Pilih nama berkas lain.</translation>
    </message>
    <message>
        <source>File %1 is not writable.
Please choose a different file name.</source>
        <translation>Berkas %1 tidak dapat ditulis.
Pilih nama berkas lain.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to overwrite it?</source>
        <translation>%1 sudah ada.
Timpa?</translation>
    </message>
    <message>
        <source>The 'From' value cannot be greater than the 'To' value.</source>
        <translation>Nilai 'Dari' tidak boleh lebih besar dari nilai 'Sampai'.</translation>
    </message>
</context>
<context>
    <name>QPrintWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nama:</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>P&amp;roperti</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Lokasi:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pratinjau</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Jenis:</translation>
    </message>
    <message>
        <source>Output &amp;file:</source>
        <translation>&amp;Berkas keluaran:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>QTabBar</name>
    <message>
        <source>Scroll Left</source>
        <translation>Geser ke Kiri</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Geser ke Kanan</translation>
    </message>
</context>
<context>
    <name>QPrintSettingsOutput</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Print range</source>
        <translation>Rentang cetak</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>Cetak semua</translation>
    </message>
    <message>
        <source>Pages from</source>
        <translation>Halaman dari</translation>
    </message>
    <message>
        <source>to</source>
        <translation>sampai</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Halaman</translation>
    </message>
    <message>
        <source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source>
        <translation>Tulis halaman atau rentang, dipisah koma. Rentang ditulis dua angka dengan tanda hubung. Mis.: 3,5-7,9 mencetak halaman 3, 5, 6, 7 dan 9.</translation>
    </message>
    <message>
        <source>Current Page</source>
        <translation>Halaman Ini</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Pilihan</translation>
    </message>
    <message>
        <source>Page Set:</source>
        <translation>Set Halaman:</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>Pengaturan Keluaran</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Salinan:</translation>
    </message>
    <message>
        <source>Collate</source>
        <translation>Susun</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Balik</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Salinan</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>Mode Warna</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Berwarna</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Skala Abu-abu</translation>
    </message>
    <message>
        <source>Double Sided Printing</source>
        <translation>Cetak Bolak-balik</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Mati</translation>
    </message>
    <message>
        <source>Long side binding</source>
        <translation>Jilid sisi panjang</translation>
    </message>
    <message>
        <source>Short side binding</source>
        <translation>Jilid sisi pendek</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Pilihan</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message>
        <source>Printer Properties</source>
        <translation>Properti Printer</translation>
    </message>
    <message>
        <source>Job Options</source>
        <translation>Pilihan Pekerjaan</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Lanjutan</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Halaman</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Lanjutan</translation>
    </message>
    <message>
        <source>There are conflicts in some options. Please fix them.</source>
        <translation>Beberapa pilihan saling bertentangan. Perbaiki dulu.</translation>
    </message>
</context>
<context>
    <name>QPageSetupWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Kertas</translation>
    </message>
    <message>
        <source>Page size:</source>
        <translation>Ukuran halaman:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Lebar:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Tinggi:</translation>
    </message>
    <message>
        <source>Paper source:</source>
        <translation>Sumber kertas:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientasi</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Tegak</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Mendatar</translation>
    </message>
    <message>
        <source>Reverse landscape</source>
        <translation>Mendatar terbalik</translation>
    </message>
    <message>
        <source>Reverse portrait</source>
        <translation>Tegak terbalik</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>top margin</source>
        <translation>margin atas</translation>
    </message>
    <message>
        <source>left margin</source>
        <translation>margin kiri</translation>
    </message>
    <message>
        <source>right margin</source>
        <translation>margin kanan</translation>
    </message>
    <message>
        <source>bottom margin</source>
        <translation>margin bawah</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Tata Letak Halaman</translation>
    </message>
    <message>
        <source>Page order:</source>
        <translation>Urutan halaman:</translation>
    </message>
    <message>
        <source>Pages per sheet:</source>
        <translation>Halaman per lembar:</translation>
    </message>
    <message>
        <source>Millimeters (mm)</source>
        <translation>Milimeter (mm)</translation>
    </message>
    <message>
        <source>Inches (in)</source>
        <translation>Inci (in)</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Poin (pt)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Khusus</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
</context>
<context>
    <name>QPageSize</name>
    <message>
        <source>Custom</source>
        <translation>Khusus</translation>
    </message>
    <message>
        <source>Custom (%1pt x %2pt)</source>
        <translation>Khusus (%1pt x %2pt)</translation>
    </message>
    <message>
        <source>Custom (%1mm x %2mm)</source>
        <translation>Khusus (%1mm x %2mm)</translation>
    </message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message>
        <source>Job</source>
        <translation>Pekerjaan</translation>
    </message>
    <message>
        <source>Job Control</source>
        <translation>Kendali Pekerjaan</translation>
    </message>
    <message>
        <source>Scheduled printing:</source>
        <translation>Jadwal cetak:</translation>
    </message>
    <message>
        <source>Billing information:</source>
        <translation>Informasi tagihan:</translation>
    </message>
    <message>
        <source>Job priority:</source>
        <translation>Prioritas pekerjaan:</translation>
    </message>
    <message>
        <source>Banner Pages</source>
        <translation>Halaman Sampul</translation>
    </message>
    <message>
        <source>Print Immediately</source>
        <translation>Cetak Segera</translation>
    </message>
    <message>
        <source>Hold Indefinitely</source>
        <translation>Tahan</translation>
    </message>
    <message>
        <source>Day (06:00 to 17:59)</source>
        <translation>Siang (06:00 sampai 17:59)</translation>
    </message>
    <message>
        <source>Night (18:00 to 05:59)</source>
        <translation>Malam (18:00 sampai 05:59)</translation>
    </message>
    <message>
        <source>Second Shift (16:00 to 23:59)</source>
        <translation>Giliran Kedua (16:00 sampai 23:59)</translation>
    </message>
    <message>
        <source>Third Shift (00:00 to 07:59)</source>
        <translation>Giliran Ketiga (00:00 sampai 07:59)</translation>
    </message>
    <message>
        <source>Weekend (Saturday to Sunday)</source>
        <translation>Akhir Pekan (Sabtu sampai Minggu)</translation>
    </message>
    <message>
        <source>Specific Time</source>
        <translation>Waktu Tertentu</translation>
    </message>
    <message>
        <source>End:</source>
        <comment>Banner page at end</comment>
        <translation>Akhir:</translation>
    </message>
    <message>
        <source>Start:</source>
        <comment>Banner page at start</comment>
        <translation>Awal:</translation>
    </message>
    <message>
        <source>None</source>
        <comment>CUPS Banner page</comment>
        <translation>Tidak ada</translation>
    </message>
    <message>
        <source>Standard</source>
        <comment>CUPS Banner page</comment>
        <translation>Standar</translation>
    </message>
    <message>
        <source>Unclassified</source>
        <comment>CUPS Banner page</comment>
        <translation>Tidak rahasia</translation>
    </message>
    <message>
        <source>Confidential</source>
        <comment>CUPS Banner page</comment>
        <translation>Konfidensial</translation>
    </message>
    <message>
        <source>Classified</source>
        <comment>CUPS Banner page</comment>
        <translation>Terbatas</translation>
    </message>
    <message>
        <source>Secret</source>
        <comment>CUPS Banner page</comment>
        <translation>Rahasia</translation>
    </message>
    <message>
        <source>Top Secret</source>
        <comment>CUPS Banner page</comment>
        <translation>Sangat Rahasia</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Menampilkan bantuan pilihan baris perintah.</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Menampilkan bantuan ini.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Menampilkan versi program.</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Penggunaan: %1</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Pilihan:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumen:</translation>
    </message>
    <message>
        <source>Unknown option '%1'.</source>
        <translation>Pilihan '%1' tidak dikenal.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Pilihan tidak dikenal: %1.</translation>
    </message>
    <message>
        <source>Missing value after '%1'.</source>
        <translation>Nilai sesudah '%1' tidak ada.</translation>
    </message>
    <message>
        <source>Unexpected value after '%1'.</source>
        <translation>Nilai sesudah '%1' tidak diharapkan.</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[pilihan]</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Menampilkan bantuan termasuk pilihan khusus Qt.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Width</source>
        <translation>Lebar</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Tinggi</translation>
    </message>
    <message>
        <source>General</source>
        <comment>General properties</comment>
        <translation>Umum</translation>
    </message>
    <message>
        <source>X</source>
        <comment>Property: X coordinate</comment>
        <translation>X</translation>
    </message>
    <message>
        <source>X Coordinate</source>
        <comment>Property: X coordinate</comment>
        <translation>Koordinat X</translation>
    </message>
    <message>
        <source>Y</source>
        <comment>Property: Y coordinate</comment>
        <translation>Y</translation>
    </message>
    <message>
        <source>Y Coordinate</source>
        <comment>Property: Y coordinate</comment>
        <translation>Koordinat Y</translation>
    </message>
</context>
<context>
    <name>KReportDesigner</name>
    <message>
        <source>Report</source>
        <comment>Main report element</comment>
        <translation>Laporan</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Judul</translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation>Judul Laporan</translation>
    </message>
    <message>
        <source>Page Size</source>
        <translation>Ukuran Halaman</translation>
    </message>
    <message>
        <source>Custom Page Size</source>
        <translation>Ukuran Halaman Khusus</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Tegak</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Mendatar</translation>
    </message>
    <message>
        <source>Page Orientation</source>
        <translation>Orientasi Halaman</translation>
    </message>
    <message>
        <source>Page Unit</source>
        <translation>Satuan Halaman</translation>
    </message>
    <message>
        <source>Show Grid</source>
        <translation>Tampilkan Kisi</translation>
    </message>
    <message>
        <source>Snap to Grid</source>
        <translation>Tepatkan ke Kisi</translation>
    </message>
    <message>
        <source>Grid Divisions</source>
        <translation>Bagian Kisi</translation>
    </message>
    <message>
        <source>Left Margin</source>
        <translation>Margin Kiri</translation>
    </message>
    <message>
        <source>Right Margin</source>
        <translation>Margin Kanan</translation>
    </message>
    <message>
        <source>Top Margin</source>
        <translation>Margin Atas</translation>
    </message>
    <message>
        <source>Bottom Margin</source>
        <translation>Margin Bawah</translation>
    </message>
    <message>
        <source>Object Script</source>
        <translation>Skrip Objek</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Po&amp;tong</translation>
    </message>
    <message>
        <source>Cut selection to clipboard</source>
        <translation>Potong pilihan ke papan klip</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Salin</translation>
    </message>
    <message>
        <source>Copy selection to clipboard</source>
        <translation>Salin pilihan ke papan klip</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Tempel</translation>
    </message>
    <message>
        <source>Paste clipboard content</source>
        <translation>Tempel isi papan klip</translation>
    </message>
    <message>
        <source>Edit Sections</source>
        <translation>Atur Bagian</translation>
    </message>
    <message>
        <source>Raise</source>
        <translation>Ke Depan</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Ke Belakang</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Garis</translation>
    </message>
    <message>
        <source>Page Header (Any)</source>
        <translation>Kepala Halaman (Semua)</translation>
    </message>
    <message>
        <source>Page Header (Even)</source>
        <translation>Kepala Halaman (Genap)</translation>
    </message>
    <message>
        <source>Page Header (Odd)</source>
        <translation>Kepala Halaman (Ganjil)</translation>
    </message>
    <message>
        <source>Page Header (First)</source>
        <translation>Kepala Halaman (Pertama)</translation>
    </message>
    <message>
        <source>Page Header (Last)</source>
        <translation>Kepala Halaman (Terakhir)</translation>
    </message>
    <message>
        <source>Page Footer (Any)</source>
        <translation>Kaki Halaman (Semua)</translation>
    </message>
    <message>
        <source>Page Footer (Even)</source>
        <translation>Kaki Halaman (Genap)</translation>
    </message>
    <message>
        <source>Page Footer (Odd)</source>
        <translation>Kaki Halaman (Ganjil)</translation>
    </message>
    <message>
        <source>Page Footer (First)</source>
        <translation>Kaki Halaman (Pertama)</translation>
    </message>
    <message>
        <source>Page Footer (Last)</source>
        <translation>Kaki Halaman (Terakhir)</translation>
    </message>
    <message>
        <source>Report Header</source>
        <translation>Kepala Laporan</translation>
    </message>
    <message>
        <source>Report Footer</source>
        <translation>Kaki Laporan</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Teks</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Gambar</translation>
    </message>
    <message>
        <source>Check box</source>
        <translation>Kotak Centang</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
</context>
<context>
    <name>KStandardGuiItem</name>
    <message>
        <source>Delete item(s)</source>
        <translation>Hapus objek</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Hapus</translation>
    </message>
</context>
<context>
    <name>KReportUnit</name>
    <message>
        <source>Millimeters (mm)</source>
        <translation>Milimeter (mm)</translation>
    </message>
    <message>
        <source>Centimeters (cm)</source>
        <translation>Sentimeter (cm)</translation>
    </message>
    <message>
        <source>Decimeters (dm)</source>
        <translation>Desimeter (dm)</translation>
    </message>
    <message>
        <source>Inches (in)</source>
        <translation>Inci (in)</translation>
    </message>
    <message>
        <source>Pica (pi)</source>
        <translation>Pica (pi)</translation>
    </message>
    <message>
        <source>Cicero (cc)</source>
        <translation>Cicero (cc)</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Poin (pt)</translation>
    </message>
</context>
<context>
    <name>KReportPropertiesButton</name>
    <message>
        <source>Select entire report</source>
        <translation>Pilih seluruh laporan</translation>
    </message>
    <message>
        <source>A button that allows a report's surface to be selected, allowing its properties to be seen.</source>
        <translation>Tombol untuk memilih seluruh permukaan laporan dan melihat propertinya.</translation>
    </message>
</context>
<context>
    <name>KReportSectionData</name>
    <message>
        <source>Section</source>
        <comment>Report section</comment>
        <translation>Bagian</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Tinggi</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Warna Latar</translation>
    </message>
</context>
<context>
    <name>KReportDesignerSection</name>
    <message>
        <source>Detail</source>
        <translation>Rincian</translation>
    </message>
</context>
<context>
    <name>KReportDesignerSectionDetail</name>
    <message>
        <source>Detail</source>
        <translation>Rincian</translation>
    </message>
</context>
<context>
    <name>KReportItemBase</name>
    <message>
        <source>Name</source>
        <translation>Nama</translation>
    </message>
    <message>
        <source>Object Name</source>
        <translation>Nama Objek</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Sumber Data</translation>
    </message>
</context>
<context>
    <name>ItemPosition</name>
    <message>
        <source>Position</source>
        <translation>Posisi</translation>
    </message>
</context>
<context>
    <name>ItemSize</name>
    <message>
        <source>Size</source>
        <translation>Ukuran</translation>
    </message>
</context>
<context>
    <name>StartPosition</name>
    <message>
        <source>Start Position</source>
        <translation>Posisi Awal</translation>
    </message>
</context>
<context>
    <name>EndPosition</name>
    <message>
        <source>End Position</source>
        <translation>Posisi Akhir</translation>
    </message>
</context>
<context>
    <name>KReportItemText</name>
    <message>
        <source>Value</source>
        <translation>Nilai</translation>
    </message>
    <message>
        <source>Value used if not bound to a field</source>
        <translation>Nilai yang dipakai bila tidak terikat ke field</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Kiri</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Tengah</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Kanan</translation>
    </message>
    <message>
        <source>Horizontal Alignment</source>
        <translation>Perataan Mendatar</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Atas</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bawah</translation>
    </message>
    <message>
        <source>Vertical Alignment</source>
        <translation>Perataan Tegak</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Huruf</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Warna Latar</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>Warna Depan</translation>
    </message>
    <message>
        <source>Line Weight</source>
        <translation>Tebal Garis</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Warna Garis</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>Gaya Garis</translation>
    </message>
    <message>
        <source>Background Opacity</source>
        <translation>Kepekatan Latar</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Teks Label</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Lipat Kata</translation>
    </message>
    <message>
        <source>Can Grow</source>
        <translation>Boleh Memanjang</translation>
    </message>
</context>
<context>
    <name>KReportItemField</name>
    <message>
        <source>Value</source>
        <translation>Nilai</translation>
    </message>
    <message>
        <source>Value used if not bound to a field</source>
        <translation>Nilai yang dipakai bila tidak terikat ke field</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Kiri</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Tengah</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Kanan</translation>
    </message>
    <message>
        <source>Horizontal Alignment</source>
        <translation>Perataan Mendatar</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Atas</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bawah</translation>
    </message>
    <message>
        <source>Vertical Alignment</source>
        <translation>Perataan Tegak</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Huruf</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Warna Latar</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>Warna Depan</translation>
    </message>
    <message>
        <source>Line Weight</source>
        <translation>Tebal Garis</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Warna Garis</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>Gaya Garis</translation>
    </message>
    <message>
        <source>Background Opacity</source>
        <translation>Kepekatan Latar</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Teks Label</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Lipat Kata</translation>
    </message>
    <message>
        <source>Can Grow</source>
        <translation>Boleh Memanjang</translation>
    </message>
</context>
<context>
    <name>KReportItemLabel</name>
    <message>
        <source>Value</source>
        <translation>Nilai</translation>
    </message>
    <message>
        <source>Value used if not bound to a field</source>
        <translation>Nilai yang dipakai bila tidak terikat ke field</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Kiri</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Tengah</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Kanan</translation>
    </message>
    <message>
        <source>Horizontal Alignment</source>
        <translation>Perataan Mendatar</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Atas</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bawah</translation>
    </message>
    <message>
        <source>Vertical Alignment</source>
        <translation>Perataan Tegak</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Huruf</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Warna Latar</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>Warna Depan</translation>
    </message>
    <message>
        <source>Line Weight</source>
        <translation>Tebal Garis</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Warna Garis</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>Gaya Garis</translation>
    </message>
    <message>
        <source>Background Opacity</source>
        <translation>Kepekatan Latar</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Teks Label</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>Lipat Kata</translation>
    </message>
    <message>
        <source>Can Grow</source>
        <translation>Boleh Memanjang</translation>
    </message>
</context>
<context>
    <name>KReportItemLine</name>
    <message>
        <source>Line Weight</source>
        <translation>Tebal Garis</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Warna Garis</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>Gaya Garis</translation>
    </message>
</context>
<context>
    <name>KReportItemCheckBox</name>
    <message>
        <source>Style</source>
        <translation>Gaya</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Silang</translation>
    </message>
    <message>
        <source>Tick</source>
        <translation>Centang</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Titik</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Nilai</translation>
    </message>
    <message>
        <source>Value used if not bound to a field</source>
        <translation>Nilai yang dipakai bila tidak terikat ke field</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>Warna Depan</translation>
    </message>
    <message>
        <source>Line Weight</source>
        <translation>Tebal Garis</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Warna Garis</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>Gaya Garis</translation>
    </message>
</context>
<context>
    <name>KReportItemImage</name>
    <message>
        <source>Resize Mode</source>
        <translation>Cara Ubah Ukuran</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Potong</translation>
    </message>
    <message>
        <source>Stretch</source>
        <translation>Regangkan</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Nilai</translation>
    </message>
    <message>
        <source>Value used if not bound to a field</source>
        <translation>Nilai yang dipakai bila tidak terikat ke field</translation>
    </message>
</context>
<context>
    <name>KPropertyEditorDataModel</name>
    <message>
        <source>Name</source>
        <comment>Property name</comment>
        <translation>Nama</translation>
    </message>
    <message>
        <source>Value</source>
        <comment>Property value</comment>
        <translation>Nilai</translation>
    </message>
</context>
<context>
    <name>SectionEditor</name>
    <message>
        <source>Section Editor</source>
        <translation>Pengatur Bagian</translation>
    </message>
    <message>
        <source>Show report header</source>
        <translation>Tampilkan kepala laporan</translation>
    </message>
    <message>
        <source>Show report footer</source>
        <translation>Tampilkan kaki laporan</translation>
    </message>
    <message>
        <source>Page Header</source>
        <translation>Kepala Halaman</translation>
    </message>
    <message>
        <source>First page:</source>
        <translation>Halaman pertama:</translation>
    </message>
    <message>
        <source>Even pages:</source>
        <translation>Halaman genap:</translation>
    </message>
    <message>
        <source>Any pages:</source>
        <translation>Semua halaman:</translation>
    </message>
    <message>
        <source>Last page:</source>
        <translation>Halaman terakhir:</translation>
    </message>
    <message>
        <source>Odd pages:</source>
        <translation>Halaman ganjil:</translation>
    </message>
    <message>
        <source>Page Footer</source>
        <translation>Kaki Halaman</translation>
    </message>
    <message>
        <source>Group Sections</source>
        <translation>Bagian Kelompok</translation>
    </message>
</context>
<context>
    <name>KReportSectionEditor</name>
    <message>
        <source>Add...</source>
        <translation>Tambah...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Ubah...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Naik</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Turun</translation>
    </message>
    <message>
        <source>Section Editor</source>
        <translation>Pengatur Bagian</translation>
    </message>
</context>
</TS>
